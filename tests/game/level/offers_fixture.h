#pragma once
// The panels fixture with the real pick-up inventory (item types for the
// twelve guns) and the offer panel: both sections, every slot with its
// button, faces, markers, labels and model point, the twelve display models,
// the close button and the head-up display's ammunition button.
#include <memory>

#include "game/level/offer_slots.h"
#include "game/level/pick_up_gun_table.h"
#include "game/level/tovo_player_inventory.h"
#include "panels_fixture.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/inventory.h"

namespace leveltest {

class OffersTest : public PanelsTest {
 public:
  using T = Tovo_GameUI;

  // Asserts, like OpenAmmunitionOffer: tests call both inside ASSERT_NO_FATAL_FAILURE.
  void LoadOffers(const std::string& map = "MazeWall", bool videoFills = true, bool videoRewards = true) {
    Rewarded(videoFills, videoRewards);
    net().SetBehaviour("interstitial", quick);
    net().SetBehaviour("banner", quick);
    MyData::CurrentSelectedMap = MyData::MyMap::MazeWall;
    SceneManager::Register(map, [this] {
      BuildServices(Nuvo::Channel::TapTap);
      Build();
      BuildOffers();
    });
    ASSERT_TRUE(tw.LoadScene(map));
    tw.StepFrames(1);
    ui = Tovo_GameUI::Instance.get();
    ASSERT_NE(ui, nullptr);
    if (videoFills) {
      ASSERT_TRUE(tw.StepUntil([] { return LevelAds::HasRewardedAd(); }, 3));
    }
  }

  void BuildOffers() {
    auto* c = GameObject::Find("Tovo_GameUI")->GetComponent<Tovo_GameUI>();
    GameObject* player = GameObject::Find("Player");
    pickUps = player->AddComponent<Tovo_PlayerInventory>();
    c->myTovo_PlayerInventory = pickUps;
    for (const PickUpGun& g : PickUpGunTable()) {
      auto ammo = std::make_shared<UnitType>(UnitType{std::string(g.name) + "_Bullet"});
      *pickUps->BulletField(g.weapon) = ammo;
      *pickUps->GunField(g.weapon) = std::make_shared<UnitBankType>(UnitBankType{g.name, g.magazine, ammo});
    }
    Transform* t = c->gameUI->transform()->parent();
    c->tipsUI = Panel("tipsUI", t);
    c->tipsText = Widget<Text>("tipsText", c->tipsUI->transform());
    c->chooseWeaponUI = Panel("chooseWeaponUI", t);
    Transform* panel = c->chooseWeaponUI->transform();
    c->chooseWeaponRoot = GameObject::Create("chooseWeaponRoot", panel);
    c->chooseBulletRoot = GameObject::Create("chooseBulletRoot", panel);
    Ref<GameObject> T::*models[] = {&T::Deagle_1,   &T::AK47_2,        &T::M4A1_3,   &T::MAC10_4,
                                    &T::P90_5,      &T::AUG_6,         &T::M95_7,    &T::Pistol_8,
                                    &T::Revolver_9, &T::Machinegun_10, &T::Rifle_11, &T::Shotgun_12};
    for (int i = 0; i < 12; ++i) c->*models[i] = Panel("model" + std::to_string(i + 1), t);
    Ref<Button> T::*weaponBtns[] = {&T::chooseWeaponABtn, &T::chooseWeaponBBtn, &T::chooseWeaponCBtn};
    const char* letters[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      const std::string l = letters[i];
      Transform* root = c->chooseWeaponRoot->transform();
      c->*weaponBtns[i] = Widget<Button>("chooseWeapon" + l + "Btn", root);
      WeaponSlotView w = WeaponSlot(*c, i);
      w.point = GameObject::Create("Weapon" + l + "Point", root)->transform();
      w.text = Widget<Text>("chooseWeapon" + l + "Text", root);
      w.video = Panel("chooseWeaponVideo" + l, root);
      BulletSlotView b = BulletSlot(*c, i);
      Transform* broot = c->chooseBulletRoot->transform();
      b.button = Widget<Button>("chooseBullet" + l + "Btn", broot);
      b.button->gameObject()->SetActive(false);
      Transform* bt = b.button->transform();
      b.point = GameObject::Create("addBulletWeapon" + l + "Point", bt)->transform();
      b.text = Widget<Text>("chooseBullet" + l + "Text", bt);
      b.rewardedLabel = Widget<Text>("addBullet" + l + "1Count", bt);
      b.freeLabel = Widget<Text>("addBullet" + l + "2Count", bt);
      b.gift = Panel("chooseBullet" + l + "GiftObj", bt);
      b.freeTaken = Panel("freeAddBullet" + l, bt);
      b.video = Panel("chooseBulletVideo" + l, bt);
      b.rewardMarker = GameObject::Create("videoAD" + l, b.video->transform());
    }
    c->CloseChooseWeaponBtn = Widget<Button>("CloseChooseWeaponBtn", panel);
    c->CloseChooseWeaponBtn->gameObject()->SetActive(false);
    c->addBulletBtn = Widget<Button>("addBulletBtn", c->gameUI->transform());
    c->addBulletBtn->gameObject()->SetActive(false);
  }

  Inventory& framework() { return *pickUps->myInventory; }
  int Reserve(Weapons w) { return framework().GetUnitCount(*pickUps->BulletField(w)); }
  // Rounds in the gun's magazine, or -1 when the framework does not hold it.
  int Loaded(Weapons w) {
    const UnitBank* bank = framework().GetUnitBank(*pickUps->GunField(w), static_cast<int>(w));
    return bank ? bank->count : -1;
  }
  // Puts `w` in slot `slot` as a draw would, without the draw's randomness.
  void Draw(int slot, Weapons w) {
    WeaponSlotView s = WeaponSlot(*ui, slot);
    s.hasGetWeapon = true;
    s.myCurrentWeapon = w;
    s.weaponName = FindPickUpGun(w)->name;
    if (s.text) s.text->text = s.weaponName;
    ui->hasWeaponList.push_back(s.weaponName);
    *FindGun(w)->heldFlag = 1;
  }
  // The weapon offer opens, `guns` are drawn into slots A, B, C and it is closed.
  void TakeGuns(std::initializer_list<Weapons> guns) {
    tw.StepSeconds(1.1f);
    int slot = 0;
    for (Weapons w : guns) Draw(slot++, w);
    ui->OnClickChooseWeaponUICloseBtn();
  }
  // Opens the ammunition offer as the ammunition button does and lets its routine run.
  void OpenAmmunitionOffer() {
    ui->TryShowAddBulletBtn();
    ASSERT_TRUE(Shown(GameObjectOf(ui->addBulletBtn)));
    ASSERT_EQ(UI::Click(ui->addBulletBtn->gameObject()), "");
    tw.StepSeconds(0.25f);
    ASSERT_TRUE(Shown(ui->chooseBulletRoot));
  }
  template <class C>
  static Ref<GameObject> GameObjectOf(const Ref<C>& c) {
    return c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>();
  }
  // Steps until a rewarded video has played, closed and its reward check has run.
  void WaitForReward() { tw.StepSeconds(0.8f + 1.1f); }

  Tovo_PlayerInventory* pickUps = nullptr;
};

}  // namespace leveltest
