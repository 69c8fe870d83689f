// The pick-up inventory: the guns handed to the framework once each, the
// ammunition amounts per gun and flag, crate ammunition for a random given
// gun, the reserves mirrored into the store, and the revival.
#include "game/combat/crate_damage_handle.h"
#include "game/combat/new_crate_get_bullet.h"
#include "offers_fixture.h"

using namespace leveltest;

namespace {
// An ammunition crate with its mark, as the level places them.
const Template* AmmoCrate() {
  if (const Template* t = Templates::Find("testAmmoCrate")) return t;
  return Templates::Register("testAmmoCrate", [](GameObject& root) {
    root.AddComponent<CrateDamageHandle>();
    auto* mark = GameObject::Create("BulletSprite", root.transform());
    root.AddComponent<NewCrateGetBullet>()->BulletSprite = mark;
  });
}

void BreakCrate() {
  GameObject* crate = MyPoolManager::Spawn(AmmoCrate(), Vector3::zero(), Quaternion::identity());
  ASSERT_NE(crate, nullptr);
  crate->SendMessage("Damage", 500);
}

class PickUpInventoryTest : public OffersTest {
 public:
  // The guns as the weapon offer's close hands them over; the game runs on.
  void Give(std::initializer_list<Weapons> guns) { TakeGuns(guns); }
};
}  // namespace

TEST_F(PickUpInventoryTest, EachGunsGrantFollowsTheTripleAndRewardedFlags) {
  struct Case {
    Weapons gun;
    int normal, triple, rewarded;
  };
  const Case cases[] = {
      {Weapons::Deagle, 12, 36, 36},       {Weapons::AK47, 30, 90, 90},         {Weapons::M4A1, 30, 90, 90},
      {Weapons::MAC10, 30, 90, 90},        {Weapons::P90, 50, 150, 150},        {Weapons::AUG, 30, 90, 90},
      {Weapons::M95, 5, 15, 20},           {Weapons::Pistol, 19, 57, 60},       {Weapons::Revolver, 6, 18, 20},
      {Weapons::Machinegun, 50, 150, 150}, {Weapons::AssaultRifle, 30, 90, 90}, {Weapons::Shotgun, 6, 18, 20},
  };
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  for (const Case& c : cases) *FindGun(c.gun)->heldFlag = 1;
  for (const Case& c : cases) {
    const std::string name = FindPickUpGun(c.gun)->name;
    SCOPED_TRACE(name);
    struct Flags {
      bool triple, rewarded;
      int amount;
    };
    // Both flags set: the triple amount wins.
    const Flags flags[] = {
        {false, false, c.normal}, {true, false, c.triple}, {false, true, c.rewarded}, {true, true, c.triple}};
    int total = 0;
    for (const Flags& f : flags) {
      GameData::shouldGet3XBullet = f.triple;
      GameData::isRwdGetBullet = f.rewarded;
      pickUps->AddBullet(c.gun);
      total += f.amount;
      EXPECT_EQ(Reserve(c.gun), total);
      EXPECT_EQ(ui->tipsText->text, "Success add " + std::to_string(f.amount) + " " + name + " bullet!");
    }
  }
}

TEST_F(PickUpInventoryTest, AGrantForAGunNotHeldGivesNothingAndShowsNoTip) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  Give({Weapons::AK47});
  pickUps->AddM4A1Bullet();
  EXPECT_EQ(Reserve(Weapons::M4A1), 0);
  EXPECT_FALSE(Shown(ui->tipsUI));
  EXPECT_EQ(ui->tipsText->text, "");
}

TEST_F(PickUpInventoryTest, ACrateWhileOnlyTheAK47IsHeldGrantsThirtyWithItsTip) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  Give({Weapons::AK47});
  Debug::ClearCaptured();
  BreakCrate();
  EXPECT_EQ(Reserve(Weapons::AK47), 30);
  EXPECT_EQ(ui->tipsText->text, "Success add 30 AK47 bullet!");
  EXPECT_TRUE(Shown(ui->tipsUI));
  EXPECT_TRUE(tw.Logged("random get bullet"));
  EXPECT_TRUE(tw.Logged("i = 2"));
  // The tip goes after two seconds of game time.
  tw.StepSeconds(2.1f);
  EXPECT_FALSE(Shown(ui->tipsUI));
}

TEST_F(PickUpInventoryTest, AfterARewardedChoiceCratesGrantTheLargerAmountUntilAFreeChoice) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  Give({Weapons::AK47, Weapons::M95});
  ui->hasFreeGetBullet = true;  // the free choice went earlier
  ui->RwdGetBulletB();
  EXPECT_EQ(Reserve(Weapons::M95), 20);
  // Only the AK47 left for crates to pick.
  *pickUps->GivenField(Weapons::M95) = false;
  BreakCrate();
  EXPECT_EQ(Reserve(Weapons::AK47), 90);
  BreakCrate();
  EXPECT_EQ(Reserve(Weapons::AK47), 180);
  // A free choice (a new scene's) clears the flag.
  ui->hasFreeGetBullet = false;
  ui->hasGetBulletA = false;
  ui->OnClickChooseWeaponUIBulletABtn();
  EXPECT_EQ(Reserve(Weapons::AK47), 210);
  BreakCrate();
  EXPECT_EQ(Reserve(Weapons::AK47), 240);
}

TEST_F(PickUpInventoryTest, RandomAmmunitionGoesOnlyToGivenGuns) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  Give({Weapons::Pistol, Weapons::Shotgun});
  for (int i = 0; i < 40; ++i) pickUps->RandomGetBullet();
  const int pistol = Reserve(Weapons::Pistol), shotgun = Reserve(Weapons::Shotgun);
  EXPECT_EQ(pistol % 19, 0);
  EXPECT_EQ(shotgun % 6, 0);
  EXPECT_EQ(pistol / 19 + shotgun / 6, 40);
  EXPECT_GT(pistol, 0);
  EXPECT_GT(shotgun, 0);
  for (const PickUpGun& g : PickUpGunTable())
    if (g.weapon != Weapons::Pistol && g.weapon != Weapons::Shotgun) {
      EXPECT_EQ(Reserve(g.weapon), 0) << g.name;
    }
}

// Held but not yet handed over (the offer still open) counts as no gun, too.
TEST_F(PickUpInventoryTest, RandomAmmunitionBeforeAnyGunIsGivenGrantsNothingAndReturns) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  Draw(0, Weapons::AK47);
  pickUps->RandomGetBullet();
  BreakCrate();
  EXPECT_EQ(Reserve(Weapons::AK47), 0);
  EXPECT_FALSE(Shown(ui->tipsUI));
  EXPECT_TRUE(tw.Logged("RandomGetBullet: no gun has been given yet; no ammunition granted"));
}

TEST_F(PickUpInventoryTest, TheWeaponListGivesEachGunOnceWithAFullMagazine) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  Draw(0, Weapons::AK47);
  Draw(1, Weapons::M95);
  Debug::ClearCaptured();
  pickUps->OnUpdateWeaponList();
  EXPECT_EQ(Loaded(Weapons::AK47), 30);
  EXPECT_EQ(Loaded(Weapons::M95), 5);
  EXPECT_TRUE(tw.Logged("has get ak47"));
  EXPECT_TRUE(tw.Logged("has get m95"));
  // A second call neither refills nor logs again.
  framework().GetUnitBank(*pickUps->GunField(Weapons::AK47), static_cast<int>(Weapons::AK47))->count = 3;
  Debug::ClearCaptured();
  pickUps->OnUpdateWeaponList();
  EXPECT_EQ(Loaded(Weapons::AK47), 3);
  EXPECT_FALSE(tw.Logged("has get ak47"));
  EXPECT_FALSE(tw.Logged("has get m95"));
  // A gun drawn later is given then.
  Draw(2, Weapons::Revolver);
  pickUps->OnUpdateWeaponList();
  EXPECT_EQ(Loaded(Weapons::Revolver), 6);
  EXPECT_TRUE(tw.Logged("has get Revolver"));
}

TEST_F(PickUpInventoryTest, EveryLevelSceneStartsWithoutAGun) {
  *FindGun(Weapons::AK47)->heldFlag = 1;  // left over from an earlier scene
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  EXPECT_EQ(*FindGun(Weapons::AK47)->heldFlag, 0);
  EXPECT_FALSE(*pickUps->GivenField(Weapons::AK47));
  EXPECT_EQ(Loaded(Weapons::AK47), -1);
}

TEST_F(PickUpInventoryTest, ReservesAreMirroredAndSavedForElevenGunsButNotTheDeagle) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  int n = 1;
  for (const PickUpGun& g : PickUpGunTable()) framework().TryGiveUnits(*pickUps->BulletField(g.weapon), n++);
  pickUps->OnUpdateAmmo();
  n = 1;
  for (const GunInfo& g : GunTable()) {
    const int count = n++;
    if (g.weapon == Weapons::Deagle) {
      EXPECT_EQ(*g.ammo, 0);
      EXPECT_EQ(g.ammoKey, nullptr);
      continue;
    }
    ASSERT_NE(g.ammoKey, nullptr);
    EXPECT_EQ(*g.ammo, count) << g.ammoKey;
    EXPECT_EQ(PlayerPrefs::GetInt(g.ammoKey, -1), count) << g.ammoKey;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("has_BarrettBullet_Count", -1), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("has_DeagleBullet_Count"));
  EXPECT_FALSE(PlayerPrefs::HasKey("has_DeagelBullet_Count"));
}

TEST_F(PickUpInventoryTest, RebornTurnsTheFrameworkInventoryBackOn) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  Give({Weapons::AK47});
  framework().SetEnabled(false);  // as the player's death leaves it
  pickUps->AddAK47Bullet();
  EXPECT_EQ(Reserve(Weapons::AK47), 0);
  pickUps->OnPlayerReborn();
  pickUps->AddAK47Bullet();
  EXPECT_EQ(Reserve(Weapons::AK47), 30);
}
