/*
 * Checks three gameplay services in a simulated world: delayed callbacks, hit effects chosen by
 * effect name and surface, and a platform that moves along waypoints. The tests build objects
 * through the shared fixture, drive a service directly, step game time and compare callback
 * counts, spawned template names or positions.
 */
#include "fps_fixture.h"

using namespace fpstest;

namespace {

struct Starter : Component {};

TEST_F(FpsTest, OneShotTimerRunsOnGameTimeAndOutlivesItsStarter) {
  auto* starter = tw.Make("enemy")->AddComponent<Starter>();
  int fired = 0;
  OneShotTimer::Get().In(
      1.0f, [&] { ++fired; }, starter->gameObject());
  starter->gameObject()->SetActive(false);

  tw.StepSeconds(0.5f);
  // The timer has run 0.5 s by now; the 3 s stepped at scale 0 must add nothing to that.
  Time::timeScale = 0;
  tw.StepSeconds(3.0f);
  EXPECT_EQ(fired, 0) << "time scale 0 freezes the timer";
  Time::timeScale = 1;
  // 0.5 + 0.45 = 0.95 s of game time is still short of the 1 s delay; the next 0.1 s brings it to
  // 1.05 s.
  tw.StepSeconds(0.45f);
  EXPECT_EQ(fired, 0);
  tw.StepSeconds(0.1f);
  EXPECT_EQ(fired, 1) << "fires although its starter is inactive";
  tw.StepSeconds(2.0f);
  EXPECT_EQ(fired, 1) << "once";
}

TEST_F(FpsTest, OneShotTimerDroppedWithDestroyedOwnerOrCancelled) {
  auto* owner = tw.Make("owner");
  int fired = 0;
  auto& timers = OneShotTimer::Get();
  timers.In(
      0.2f, [&] { ++fired; }, owner);
  // No owner is passed here, so this timer is dropped through its handle, while the one above goes
  // with its owner.
  auto h = timers.In(0.2f, [&] { ++fired; });
  EXPECT_TRUE(timers.Active(h));
  timers.Cancel(h);
  Destroy(owner);
  tw.StepSeconds(0.5f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timers.count(), 0u);
}

TEST_F(FpsTest, SurfaceEffectSpawnedAtHitThroughHookPerSurface) {
  auto* spark = Templates::Register("spark", nullptr);
  auto* splinters = Templates::Register("splinters", nullptr);
  auto& fx = SurfaceEffects::Get();
  fx.Register("BulletImpact", spark);
  fx.Register("BulletImpact", splinters, "Wood");
  std::vector<std::string> spawned;
  // The hook takes over the spawning, so it must instantiate and return the object itself; the
  // effect pointers checked below come from it.
  FpsHooks::Get().spawn = [&](const Template* t, Vector3 p, Quaternion r, Transform* parent) {
    spawned.push_back(t->name);
    return Instantiate(t, p, r, parent);
  };
  auto* crate = tw.Make("crate");
  crate->AddComponent<SurfaceType>()->surface = "Wood";
  auto* wall = tw.Make("wall");

  // The crate is Wood and gets the splinters. The wall has no SurfaceType, so it falls back to the
  // entry registered without a surface.
  GameObject* a = fx.SpawnHitEffect("BulletImpact", {1, 2, 3}, {0, 0, -1}, crate);
  GameObject* b = fx.SpawnHitEffect("BulletImpact", {0, 0, 0}, {0, 1, 0}, wall);
  EXPECT_EQ(fx.SpawnHitEffect("MeleeImpact", {0, 0, 0}, {0, 1, 0}, wall), nullptr);
  EXPECT_EQ(spawned, (std::vector<std::string>{"splinters", "spark"}));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_NEAR(a->transform()->forward().z, -1, 1e-4f) << "faces along the normal";
}

TEST_F(FpsTest, MovingPlatformAutoStartsToItsTargetAndStops) {
  auto* door = tw.Make("Door")->AddComponent<MovingPlatform>();
  door->waypoints = {{0, 0, 0}, {0, 2, 0}, {0, 2, 2}};
  door->speed = 2;
  // Called by hand so that it runs with the waypoints and speed already set.
  door->Awake();
  tw.StepFrames(5);
  EXPECT_EQ(door->transform()->position(), Vector3(0, 0, 0)) << "waits until started";

  ASSERT_TRUE(door->TryAutoStart());
  EXPECT_FALSE(door->TryAutoStart()) << "already moving";
  // At speed 2 the first 2 m leg takes 1 s, so the door is just at the corner. The second leg
  // needs one more second, and the 1.5 s below leaves time to overshoot if it did not stop.
  tw.StepSeconds(1.0f);
  EXPECT_NEAR(door->transform()->position().y, 2, 1e-3f);
  EXPECT_NEAR(door->transform()->position().z, 0, 1e-3f);
  tw.StepSeconds(1.5f);
  EXPECT_EQ(door->transform()->position(), Vector3(0, 2, 2));
  EXPECT_FALSE(door->isMoving());

  auto* locked = tw.Make("locked")->AddComponent<MovingPlatform>();
  locked->waypoints = {{0, 0, 0}, {1, 0, 0}};
  locked->autoStart = false;
  EXPECT_FALSE(locked->TryAutoStart());
}

}  // namespace
