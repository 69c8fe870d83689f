/*
 * Exercises shooting, ammunition, weapon switching and reloading on a player with three gun slots.
 * Ammunition goes in through the inventory, a weapon is drawn through the handler, and shots come
 * from the shooter or the held trigger; results are read back through events, hooks and the
 * message log. A gun has to be given with its matching id and then selected before it can fire.
 * Weapon indices start at 1, with 0 meaning that no gun is drawn.
 */
#include "fps_fixture.h"

using namespace fpstest;

namespace {

TEST_F(FpsTest, ShotTakesProjectileThroughHookAndSendsSetSourceThenCanFire) {
  std::vector<std::string> spawned;
  Vector3 spawnPos;
  // Records the template and position, then instantiates as usual, because the messages checked
  // below are sent to the spawned object.
  FpsHooks::Get().spawn = [&](const Template* t, Vector3 p, Quaternion r, Transform* parent) {
    spawned.push_back(t->name);
    spawnPos = p;
    return Instantiate(t, p, r, parent);
  };
  ASSERT_TRUE(inventory->TryGiveUnitBank(gunA, 10, 2));
  ASSERT_TRUE(handler->SetWeapon(1));
  shooterA->projectileCount = 3;
  shooterA->projectileScale = 2;

  ASSERT_TRUE(shooterA->TryFire());
  EXPECT_EQ(spawned, (std::vector<std::string>{"testBullet", "testBullet", "testBullet"}));
  // The two messages alternate per projectile: a bullet learns its source before it is told to
  // launch, so launch code can rely on the source being set.
  EXPECT_EQ(MessageLog::messages, (std::vector<std::string>{"SetSource", "OnMessage_CanFire", "SetSource",
                                                            "OnMessage_CanFire", "SetSource", "OnMessage_CanFire"}));
  EXPECT_EQ(MessageLog::lastSource, player->transform()) << "the source is the weapon's root";
  EXPECT_EQ(MessageLog::scaleAtLaunch, Vector3(2, 2, 2)) << "scaled before the launch message";
  EXPECT_NEAR(spawnPos.z, 0.8f, 1e-4f) << "fired from the muzzle";
  EXPECT_NEAR(spawnPos.y, 1.6f, 1e-4f);
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 9) << "one round per shot, whatever the projectile count";
}

TEST_F(FpsTest, AimHookSetsShotRotation) {
  FpsHooks::Get().aimRotation = [](Vector3) { return Quaternion::Euler(0, 90, 0); };
  Quaternion got;
  FpsHooks::Get().spawn = [&](const Template* t, Vector3 p, Quaternion r, Transform* parent) {
    got = r;
    return Instantiate(t, p, r, parent);
  };
  inventory->TryGiveUnitBank(gunA, 5, 2);
  handler->SetWeapon(1);
  ASSERT_TRUE(shooterA->TryFire());
  // A yaw of 90 degrees turns forward (+Z) into +X, so the x component near 1 shows that the
  // hook's rotation reached the spawn call.
  Vector3 f = got * Vector3::forward();
  EXPECT_NEAR(f.x, 1, 1e-4f);
}

TEST_F(FpsTest, FireRateLimitsShotsWhileTriggerHeld) {
  inventory->TryGiveUnitBank(gunA, 30, 2);
  handler->SetWeapon(1);
  input->held.fire = true;
  tw.StepSeconds(1.0f);  // 64 frames, a shot every 16
  // 64 frames / 16 frames per shot = 4 shots, which leaves 30 - 4 = 26 rounds.
  EXPECT_EQ(shooterA->shotsFired(), 4);
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 26);
}

TEST_F(FpsTest, EmptyAfterShotThenDryFireHooks) {
  int empty = 0, dry = 0;
  FpsHooks::Get().onEmptyAfterShot = [&] { ++empty; };
  FpsHooks::Get().onDryFire = [&] { ++dry; };
  inventory->TryGiveUnitBank(gunA, 1, 2);
  handler->SetWeapon(1);

  ASSERT_TRUE(shooterA->TryFire());
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(dry, 0);
  // A shot is allowed every 16 of 64 frames, or 0.25 s. Waiting 0.3 s gets past that limit, so the
  // refusal below comes from the empty magazine and not from the fire rate.
  tw.StepSeconds(0.3f);
  EXPECT_FALSE(shooterA->TryFire());
  EXPECT_EQ(dry, 1);
  EXPECT_EQ(Count("OnMessage_CanFire"), 1) << "a dry fire launches nothing";
}

TEST_F(FpsTest, OnlyTheCurrentWeaponIsActive) {
  inventory->TryGiveUnitBank(gunA, 5, 2);
  inventory->TryGiveUnitBank(gunB, 5, 7);
  auto& w = handler->weapons();
  // Slots exist for the three guns whether or not they are held; the vector counts from 0 while
  // SetWeapon counts from 1.
  ASSERT_EQ(w.size(), 3u);
  for (auto& g : w) EXPECT_FALSE(g->gameObject()->activeSelf()) << "no gun drawn at start";

  ASSERT_TRUE(handler->SetWeapon(1));
  EXPECT_TRUE(w[0]->gameObject()->activeSelf());
  ASSERT_TRUE(handler->NextWeapon());
  EXPECT_FALSE(w[0]->gameObject()->activeSelf());
  EXPECT_TRUE(w[1]->gameObject()->activeSelf());
  EXPECT_FALSE(handler->SetWeapon(3)) << "gun C is not held";
  EXPECT_EQ(events->CurrentWeaponIndex(), 2);
}

TEST_F(FpsTest, NextWeaponSkipsGunsNotHeld) {
  EXPECT_FALSE(events->NextWeapon());
  EXPECT_EQ(events->CurrentWeaponIndex(), 0) << "no gun: index 0";

  inventory->TryGiveUnitBank(gunA, 5, 2);
  inventory->TryGiveUnitBank(gunC, 5, 12);
  std::vector<int> order;
  // Gun B in slot 2 is missing, so the steps go from 0 to 1, skip to 3 and wrap round to 1.
  for (int i = 0; i < 3; ++i) {
    events->NextWeapon();
    order.push_back(events->CurrentWeaponIndex());
  }
  EXPECT_EQ(order, (std::vector<int>{1, 3, 1}));

  inventory->TryGiveUnitBank(gunB, 5, 99);  // wrong id: still not held
  // From index 1 this would land on 2 if gun B counted as held; it goes on to 3 instead.
  events->NextWeapon();
  EXPECT_EQ(events->CurrentWeaponIndex(), 3);
}

TEST_F(FpsTest, ReloadMovesUnitsAfterClipLengthAndBlocksAttacksForPause) {
  inventory->TryGiveUnitBank(gunA, 0, 2);
  inventory->TryGiveUnits(ammoA, 50);
  handler->SetWeapon(1);
  // The pause is longer than the 1 s clip, so there is a stretch where the rounds are already in
  // but firing is still refused.
  handler->reloadAttackSleepDuration = 2.0f;
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.0f;
  shooterA->GetComponent<WeaponReloader>()->reloadAnimation = clip;

  ASSERT_TRUE(events->StartReload());
  EXPECT_FALSE(events->StartReload()) << "already reloading";
  tw.StepSeconds(0.5f);
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 0);
  // 1.05 s after the start the clip has ended: 30 of the 50 reserve rounds fill the magazine and
  // 20 remain.
  tw.StepSeconds(0.55f);
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 30);
  EXPECT_EQ(events->CurrentWeaponClipCount(), 20);
  EXPECT_FALSE(shooterA->TryFire()) << "still inside the reload pause";
  // Now 2.05 s after the start, just past the 2 s pause.
  tw.StepSeconds(1.0f);
  EXPECT_TRUE(shooterA->TryFire());
}

TEST_F(FpsTest, ReloadRefusedWhenFullOrNoReserveAndCancelledBySwitch) {
  inventory->TryGiveUnitBank(gunA, 30, 2);
  inventory->TryGiveUnitBank(gunB, 0, 7);
  handler->SetWeapon(1);
  EXPECT_FALSE(events->StartReload()) << "magazine full";
  handler->SetWeapon(2);
  EXPECT_FALSE(events->StartReload()) << "no reserve";

  inventory->TryGiveUnits(ammoB, 3);
  ASSERT_TRUE(events->StartReload());
  handler->SetWeapon(1);
  // Longer than a reload needs, so one that kept running in the background would show up as loaded
  // rounds below.
  tw.StepSeconds(1.5f);
  handler->SetWeapon(2);
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 0) << "putting the gun away cancelled the reload";
  EXPECT_EQ(events->CurrentWeaponClipCount(), 3);
}

}  // namespace
