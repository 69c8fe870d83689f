/*
 * Checks the progress and weapon state kept in static fields of GameData and MyData, and the part
 * of it saved in PlayerPrefs. WriteThrough and SaveGunAmmo change a field together with its saved
 * value, LoadHomeProgress copies saved values back into the fields, and the reset functions clear
 * fields only. A restart is imitated by reopening the store and resetting the fields. The gun
 * table ties each weapon to its fields and save key, so the tests can walk all guns in one loop.
 */
#include <unistd.h>

#include <set>

#include "game/state/enum_names.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/saved_keys.h"
#include "game/state/weapons.h"
#include "state_fixture.h"

using namespace bb;

TEST_F(StateTest, FirstLaunchLoadKeepsTheInitialValues) {
  LoadHomeProgress();
  // Nothing is saved yet, so 11 is the value the field starts the process with, not one that was
  // loaded.
  EXPECT_EQ(GameData::passedLevel, 11);
  EXPECT_EQ(GameData::part1Map1Star, 0);
  EXPECT_EQ(GameData::part1Map2Star, 0);
  EXPECT_EQ(GameData::part1Map3Star, 0);
  EXPECT_EQ(MyData::PassLevelTime, 0);
  EXPECT_EQ(MyData::hasClickRateBtn_3_5, 0);
  EXPECT_FLOAT_EQ(MyData::LookSensitivity, 0.5f);
  EXPECT_FLOAT_EQ(MyData::LookSmooth, 0.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::passedLevel)) << "loading writes nothing";
}

TEST_F(StateTest, WrittenValuesComeBackInALaterProcess) {
  // Each value differs from its starting one, 13 against 11 here, so a load that did nothing would
  // show.
  WriteThrough(SavedKeys::passedLevel, GameData::passedLevel, 13);
  WriteThrough(SavedKeys::part1Map2Star, GameData::part1Map2Star, 3);
  WriteThrough(SavedKeys::PassLevelTime, MyData::PassLevelTime, 17);
  WriteThrough(SavedKeys::hasClickRateBtn_3_5, MyData::hasClickRateBtn_3_5, 1);
  WriteThrough(SavedKeys::LookSensitivity, MyData::LookSensitivity, 0.73f);
  Reopen();
  // Static fields survive Reopen. Without this reset they would still hold the written values, and
  // the checks would pass even if nothing had been saved.
  ResetStoresToProcessStart();
  LoadHomeProgress();
  EXPECT_EQ(GameData::passedLevel, 13);
  EXPECT_EQ(GameData::part1Map2Star, 3);
  EXPECT_EQ(GameData::part1Map1Star, 0);
  EXPECT_EQ(MyData::PassLevelTime, 17);
  EXPECT_EQ(MyData::hasClickRateBtn_3_5, 1);
  EXPECT_FLOAT_EQ(MyData::LookSensitivity, 0.73f);
  EXPECT_FLOAT_EQ(MyData::LookSmooth, 0.5f);
}

TEST_F(StateTest, AbsentKeyKeepsTheFieldsCurrentValue) {
  // A field changed in this process but never saved survives the next home load.
  GameData::part1Map3Star = 2;
  MyData::PassLevelTime = 4;
  // A missing key means "leave the field alone", not zero; this is also how starting values such
  // as 11 and 0.5 survive a first load.
  LoadHomeProgress();
  EXPECT_EQ(GameData::part1Map3Star, 2);
  EXPECT_EQ(MyData::PassLevelTime, 4);
}

TEST_F(StateTest, EnteringALevelSceneClearsEveryGunAndAmmoField) {
  for (const GunInfo& g : GunTable()) {
    *g.heldFlag = 1;
    // Sets the ammo field for every gun, but saves it only for those with a key.
    SaveGunAmmo(g.weapon, 40);
  }
  MyData::isPlayerDie = MyData::isPlayerReborn = true;
  GameData::totalKillEnemyCount = 9;
  MyData::hasFindPlayer = true;

  ResetLevelSceneState();
  for (const GunInfo& g : GunTable()) {
    EXPECT_EQ(*g.heldFlag, 0) << EnumName(g.weapon);
    EXPECT_EQ(*g.ammo, 0) << EnumName(g.weapon);
    if (g.ammoKey) {
      // The fallback of -1 tells a missing key from a saved 0. The field is now 0 while the store
      // keeps 40, so a level starts empty without losing the saved count.
      EXPECT_EQ(PlayerPrefs::GetInt(g.ammoKey, -1), 40) << "saved ammunition stays";
    }
  }
  EXPECT_FALSE(MyData::isPlayerDie);
  EXPECT_FALSE(MyData::isPlayerReborn);
  EXPECT_EQ(GameData::totalKillEnemyCount, 0);
  EXPECT_TRUE(MyData::hasFindPlayer) << "process-wide alert is not the level's to clear";
}

TEST_F(StateTest, InventoryResetClearsOnlyTheHeldFlags) {
  // Ammo is set as well, so that a reset which clears too much is noticed.
  for (const GunInfo& g : GunTable()) *g.heldFlag = *g.ammo = 1;
  ResetGunHeldFlags();
  for (const GunInfo& g : GunTable()) {
    EXPECT_EQ(*g.heldFlag, 0);
    EXPECT_EQ(*g.ammo, 1);
  }
}

TEST_F(StateTest, M95AmmoIsSavedUnderTheBarrettKeyAndDeagleAmmoIsNotSaved) {
  SaveGunAmmo(Weapons::M95, 12);
  SaveGunAmmo(Weapons::Deagle, 30);
  EXPECT_EQ(MyData::has_M95Bullet_Count, 12);
  EXPECT_EQ(MyData::has_DeagelBullet_Count, 30);
  // The key does not match the field's name. Renaming it to fit would leave counts already saved
  // under the old key unread.
  EXPECT_EQ(PlayerPrefs::GetInt("has_BarrettBullet_Count", -1), 12);
  EXPECT_FALSE(PlayerPrefs::HasKey("has_M95Bullet_Count"));
  EXPECT_FALSE(PlayerPrefs::HasKey("has_DeagelBullet_Count"));
  EXPECT_FALSE(PlayerPrefs::HasKey("has_Deagle_Count"));
}

TEST(GunTable, CoversTheTwelveGunsInOrderWithDistinctFields) {
  std::set<int*> fields;
  // Counting starts at 1 because Weapons::Null is no gun and has no entry; the twelve guns are 1
  // to 12, and 13 below is the first value past them.
  int expected = 1;
  int keys = 0;
  for (const GunInfo& g : GunTable()) {
    EXPECT_EQ(static_cast<int>(g.weapon), expected);
    // Compares addresses: FindGun returns a pointer into the table itself, so the loop must hold
    // entries by reference, not by copy.
    EXPECT_EQ(FindGun(g.weapon), &g);
    fields.insert(g.heldFlag);
    fields.insert(g.ammo);
    if (g.ammoKey) ++keys;
    ++expected;
  }
  // Twelve guns with two fields each make 24 pointers. If two entries shared a field, the set
  // would be smaller.
  EXPECT_EQ(fields.size(), 24u);
  // One less than the number of guns, as the Deagle has no save key.
  EXPECT_EQ(keys, 11);
  EXPECT_EQ(FindGun(Weapons::Null), nullptr);
  EXPECT_EQ(FindGun(static_cast<Weapons>(13)), nullptr);
  EXPECT_EQ(FindGun(Weapons::AssaultRifle)->ammo, &MyData::hasRifleBulletCount);
}

TEST(RandomSkeletonType, DrawsEachEquippedLookAndNeverNone) {
  TestWorld tw;
  std::set<MyData::SkeletonType> seen;
  // With eight looks and even odds each would turn up about 250 times, so a look still missing
  // after 2000 draws points to the draw, not to chance.
  for (int i = 0; i < 2000; ++i) {
    MyData::OnRandomSkeletonType();
    ASSERT_NE(MyData::CurrentSkeletonType, MyData::SkeletonType::Skeleton_None);
    seen.insert(MyData::CurrentSkeletonType);
  }
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_TRUE(seen.count(MyData::SkeletonType::Skeleton_Spear_BronzeShield_Helmet));
  // This test runs without the fixture, so it has to put the static field back itself.
  MyData::CurrentSkeletonType = MyData::SkeletonType::Skeleton_None;
}

TEST(EnumNames, NumbersAndNamesAreFixed) {
  struct Case {
    int value;
    std::string_view name;
    std::string_view actual;
  };
  // The same number means different things in different enums: 7 is a skeleton look in one row and
  // the M95 in another. The casts pick the EnumName overload by type and tie each name to its
  // number, so reordering an enum fails here.
  const Case cases[] = {
      {0, "Null", EnumName(GameData::AdPlacement::Null)},
      {9, "RwdAddFullHealth", EnumName(GameData::AdPlacement::RwdAddFullHealth)},
      {8, "RwdRandomGet3XBullet", EnumName(static_cast<GameData::AdPlacement>(8))},
      {15, "RwdRemoveAds", EnumName(static_cast<GameData::AdPlacement>(15))},
      {3, "Mage", EnumName(static_cast<GameData::SkeletonType>(3))},
      {5, "a4399", EnumName(static_cast<GameData::Channel>(5))},
      {1, "MazeWall", EnumName(static_cast<MyData::MyMap>(1))},
      {4, "Cemetery", EnumName(static_cast<MyData::MyMap>(4))},
      {7, "Skeleton_Dagger_BronzeShield_Helmet", EnumName(static_cast<MyData::SkeletonType>(7))},
      {7, "M95", EnumName(static_cast<Weapons>(7))},
      {11, "AssaultRifle", EnumName(static_cast<Weapons>(11))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.name) << c.value;
  // Values outside an enum, above or below, give an empty name, so a caller can pass an unchecked
  // number.
  EXPECT_EQ(EnumName(static_cast<GameData::AdPlacement>(16)), "");
  EXPECT_EQ(EnumName(static_cast<Weapons>(-1)), "");
}
