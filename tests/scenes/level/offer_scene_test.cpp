// The offers in the real level scene: the weapon offer a second after the
// start with the game paused, two free guns, the first gun fired dry and the
// ammunition button, and the free ammunition choice on the gun that ran dry.
#include "level_scene_fixture.h"

#include "game/level/tovo_player_inventory.h"
#include "platform/fps/inventory.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"

using namespace levelscene;

TEST_F(LevelSceneTest, OffersOpenFirstThenTheAmmunitionButtonWhenTheFirstGunRunsDry) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepSeconds(0.9f);
  EXPECT_EQ(Shown("chooseWeaponUI"), nullptr);
  EXPECT_EQ(Shown("gameUI"), nullptr);
  ASSERT_TRUE(tw.StepUntil([] { return Shown("chooseWeaponUI") != nullptr; }, 0.3f));
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_NE(Shown("chooseWeaponRoot"), nullptr);
  EXPECT_EQ(Shown("chooseBulletRoot"), nullptr);
  EXPECT_EQ(Shown("CloseChooseWeaponBtn"), nullptr);

  ASSERT_EQ(UI::Click(UI::FindByName("chooseWeaponBBtn")), "");
  ASSERT_EQ(UI::Click(UI::FindByName("chooseWeaponABtn")), "");
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(ui->WeaponAName, ui->WeaponBName);
  // The drawn guns' models stand in their slots.
  EXPECT_TRUE(ui->GunModel(ui->myCurrentWeaponA)->activeInHierarchy());
  EXPECT_EQ(ui->GunModel(ui->myCurrentWeaponA)->transform()->parent(), ui->WeaponAPoint.get());
  EXPECT_NE(Shown("chooseWeaponVideoC"), nullptr);
  ASSERT_EQ(UI::Click(UI::FindByName("CloseChooseWeaponBtn")), "");
  EXPECT_EQ(Shown("chooseWeaponUI"), nullptr);
  EXPECT_EQ(Time::timeScale, 1);
  ASSERT_NE(Shown("gameUI"), nullptr);
  EXPECT_EQ(Shown("addBulletBtn"), nullptr);

  // The first gun drawn is the one in hand, loaded with its magazine and no reserve.
  PlayerEventHandler* ev = events();
  WeaponHandler* hands = FindObjectOfType<WeaponHandler>();
  ASSERT_NE(hands, nullptr);
  Weapon* held = hands->CurrentWeapon();
  ASSERT_NE(held, nullptr);
  const Weapons first = static_cast<Weapons>(held->itemId);
  EXPECT_TRUE(first == ui->myCurrentWeaponA || first == ui->myCurrentWeaponB);
  const int magazine = ev->CurrentWeaponAmmoCount();
  EXPECT_GT(magazine, 0);
  tw.StepFrames(1);
  EXPECT_EQ(Text("hasAmmoCountText"), std::to_string(magazine) + "/0");

  // Fire it dry at the floor.
  player()->SetLook(0, -80);
  PlayerInput* in = FindObjectOfType<PlayerInput>();
  in->held.fire = true;
  ASSERT_TRUE(tw.StepUntil([&] { return ev->CurrentWeaponAmmoCount() == 0; }, 30));
  in->held.fire = false;
  EXPECT_EQ(hands->CurrentWeapon(), held);
  EXPECT_NE(GameObject::Find("bulletImpactTemplate"), nullptr) << "the bullets leave their surface effect";
  ASSERT_TRUE(tw.StepUntil([] { return Shown("addBulletBtn") != nullptr; }, 0.5f));
  EXPECT_EQ(Text("hasAmmoCountText"), "0/0");

  // Its free ammunition goes to the reserve of the gun that ran dry.
  const int slot = first == ui->myCurrentWeaponA ? 0 : 1;
  ASSERT_EQ(UI::Click(UI::FindByName("addBulletBtn")), "");
  ASSERT_TRUE(tw.StepUntil([] { return Shown("chooseBulletRoot") != nullptr; }, 0.5f));
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_NE(Shown("chooseBulletABtn"), nullptr);
  EXPECT_NE(Shown("chooseBulletBBtn"), nullptr);
  EXPECT_EQ(Shown("chooseBulletCBtn"), nullptr);
  ASSERT_EQ(UI::Click(UI::FindByName(slot == 0 ? "chooseBulletABtn" : "chooseBulletBBtn")), "");
  auto* pickUps = FindObjectOfType<Tovo_PlayerInventory>();
  ASSERT_NE(pickUps, nullptr);
  EXPECT_EQ(pickUps->myInventory->GetUnitCount(*pickUps->BulletField(first)), magazine);
  EXPECT_NE(Shown(slot == 0 ? "chooseBulletVideoB" : "chooseBulletVideoA"), nullptr);
}
