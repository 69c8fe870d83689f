// The weapon offer: three slots at the first start, two free and the third
// for a rewarded video; each draws a gun not drawn yet in this level scene.
#include <string>

#include "game/level/level_ads.h"
#include "game/level/offer_slots.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "game/state/weapons.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/fps/player_event_handler.h"

using namespace bb;

namespace {
const std::string* GunName(const Tovo_GameUI& u, Weapons w) {
  switch (w) {
    case Weapons::Deagle: return &u.Gun_Deagle;
    case Weapons::AK47: return &u.Gun_AK47;
    case Weapons::M4A1: return &u.Gun_M4A1;
    case Weapons::MAC10: return &u.Gun_MAC10;
    case Weapons::P90: return &u.Gun_P90;
    case Weapons::AUG: return &u.Gun_AUG;
    case Weapons::M95: return &u.Gun_M95;
    case Weapons::Pistol: return &u.Gun_Pistol;
    case Weapons::Revolver: return &u.Gun_Revolver;
    case Weapons::Machinegun: return &u.Gun_Machinegun;
    case Weapons::AssaultRifle: return &u.Gun_Rifle;
    case Weapons::Shotgun: return &u.Gun_Shotgun;
    default: return nullptr;
  }
}

bool Drawn(const Tovo_GameUI& u, const std::string& name) {
  for (const std::string& n : u.hasWeaponList)
    if (n == name) return true;
  return false;
}

// The tips panel without its timer: a timed tip hides it later.
void ShowLastingTip(Tovo_GameUI& u, const std::string& text, Color color) {
  if (u.tipsText) {
    u.tipsText->color = color;
    u.tipsText->text = text;
  }
  u.OnShowTipsUI();
}

void RandomGetWeapon(Tovo_GameUI& u, int slot) {
  WeaponSlotView s = WeaponSlot(u, slot);
  SoundManager::PlaySound(u.gunPickUp);
  // Twelve guns and three slots: this only guards a reward arriving for a slot already drawn.
  if (u.hasWeaponList.size() >= 12) return;
  int k = 0;
  do {
    k = Random::RangeInt(1, 12);
    u.currentGetWeaponName = *GunName(u, static_cast<Weapons>(k));
  } while (Drawn(u, u.currentGetWeaponName));
  const auto w = static_cast<Weapons>(k);
  u.hasWeaponList.push_back(u.currentGetWeaponName);
  if (const GunInfo* g = FindGun(w)) *g->heldFlag = 1;
  if (GameObject* model = u.GunModel(w)) {
    if (s.point) model->transform()->SetParent(s.point.get(), false);
    model->transform()->SetLocalPosition(Vector3::zero());
    model->SetActive(true);
  }
  s.myCurrentWeapon = w;
  s.hasGetWeapon = true;
  s.weaponName = u.currentGetWeaponName;
  ShowLastingTip(u, "Get Weapon : " + s.weaponName, Color::green());
  if (s.text) s.text->text = s.weaponName;
}

void PressWeaponSlot(Tovo_GameUI& u, int slot) {
  WeaponSlotView s = WeaponSlot(u, slot);
  if (s.hasGetWeapon) return;
  SoundManager::PlayBtnSound();
  if (u.currentGetWeaponCount > 1) {
    if (!LevelAds::ShowRewardedAdFor(s.placement)) ShowLastingTip(u, Localization::Get("Game.Video"), Color::red());
    return;
  }
  RandomGetWeapon(u, slot);
  const bool secondFree = u.currentGetWeaponCount == 1;
  ++u.currentGetWeaponCount;
  if (!secondFree) return;
  for (int other = 0; other < 3; ++other) {
    WeaponSlotView o = WeaponSlot(u, other);
    if (!o.hasGetWeapon) Show(o.video, true);
  }
  Show(u.CloseChooseWeaponBtn, true);
}

void WeaponReward(Tovo_GameUI& u, int slot) {
  WeaponSlotView s = WeaponSlot(u, slot);
  if (s.hasGetWeapon) return;  // a second reward for the same slot would redraw it
  RandomGetWeapon(u, slot);
  Show(s.video, false);
  ShowLastingTip(u, "Add " + s.weaponName, Color::green());
  if (s.text) s.text->text = u.currentGetWeaponName;
  // The reward comes a second after the video: when the offer was closed meanwhile,
  // its close has handed over the guns already, so this one is handed over now.
  const bool offerOpen = u.chooseWeaponUI && u.chooseWeaponUI->activeSelf();
  if (!offerOpen && u.myTovo_PlayerInventory) u.myTovo_PlayerInventory->OnUpdateWeaponList();
}
}  // namespace

GameObject* Tovo_GameUI::GunModel(Weapons w) const {
  const Ref<GameObject>* m = nullptr;
  switch (w) {
    case Weapons::Deagle: m = &Deagle_1; break;
    case Weapons::AK47: m = &AK47_2; break;
    case Weapons::M4A1: m = &M4A1_3; break;
    case Weapons::MAC10: m = &MAC10_4; break;
    case Weapons::P90: m = &P90_5; break;
    case Weapons::AUG: m = &AUG_6; break;
    case Weapons::M95: m = &M95_7; break;
    case Weapons::Pistol: m = &Pistol_8; break;
    case Weapons::Revolver: m = &Revolver_9; break;
    case Weapons::Machinegun: m = &Machinegun_10; break;
    case Weapons::AssaultRifle: m = &Rifle_11; break;
    case Weapons::Shotgun: m = &Shotgun_12; break;
    default: return nullptr;
  }
  return m->get();
}

// Without the offer panel (a scene that has none) the level runs without a pause.
void Tovo_GameUI::StartWeaponOffer() {
  if (!chooseWeaponUI) return;
  StartCoroutine(ShowChooseWeaponUI(), "ShowChooseWeaponUI");
}

Routine Tovo_GameUI::ShowChooseWeaponUI() {
  Show(gameUI, false);
  co_await WaitForSeconds{1.0f};
  Show(chooseWeaponRoot, true);
  Show(chooseBulletRoot, false);
  Show(chooseWeaponUI, true);
  Time::timeScale = 0;
}

void Tovo_GameUI::OnClickChooseWeaponUIWeaponABtn() { PressWeaponSlot(*this, 0); }
void Tovo_GameUI::OnClickChooseWeaponUIWeaponBBtn() { PressWeaponSlot(*this, 1); }
void Tovo_GameUI::OnClickChooseWeaponUIWeaponCBtn() { PressWeaponSlot(*this, 2); }
void Tovo_GameUI::RandomGetWeaponA() { RandomGetWeapon(*this, 0); }
void Tovo_GameUI::RandomGetWeaponB() { RandomGetWeapon(*this, 1); }
void Tovo_GameUI::RandomGetWeaponC() { RandomGetWeapon(*this, 2); }
void Tovo_GameUI::RwdGetWeaponA() { WeaponReward(*this, 0); }
void Tovo_GameUI::RwdGetWeaponB() { WeaponReward(*this, 1); }
void Tovo_GameUI::RwdGetWeaponC() { WeaponReward(*this, 2); }

void Tovo_GameUI::OnClickChooseWeaponUICloseBtn() {
  SoundManager::PlayBtnSound();
  Show(chooseWeaponUI, false);
  Show(gameUI, true);
  if (myTovo_PlayerInventory) myTovo_PlayerInventory->OnUpdateWeaponList();
  if (myPlayerEvent) myPlayerEvent->NextWeapon();
  LevelAds::RemoveBannerAd();
  Time::timeScale = 1;
  if (!hasGetWeaponA || !hasGetWeaponB || !hasGetWeaponC) LevelAds::ReportSkippedRewardedVideo();
}
