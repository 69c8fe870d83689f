// The shots' streaks: laid from the start of each step the bullet flies, never longer than their
// cap nor past where the step ends, gone after their moment; a fixed ring, reused oldest first.
#include "game/combat/bullet_tracers.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace bb;

namespace {

struct Tracers : ::testing::Test {
  TestWorld tw;
  BulletTracers* tracers = nullptr;
  void SetUp() override { tracers = GameObject::Create("tracers")->AddComponent<BulletTracers>(); }
};

}  // namespace

TEST_F(Tracers, AStreakLiesAlongTheStepFromItsStartAndNoLongerThanTheCap) {
  struct Case {
    Vector3 from, to;
    float length;
  } cases[] = {
      {{0, 1.5f, 0}, {0, 1.5f, 1}, 1},   // a short step, struck at 1 m: all of it
      {{0, 1.5f, 0}, {0, 1.5f, 16}, 4},  // a frame's flight at 1000 m/s: the cap
      {{2, 1, 2}, {-10, 4, -2}, 4},      // any direction
  };
  int i = 0;
  for (const Case& c : cases) {
    tracers->Streak(c.from, c.to);
    Transform* rod = tracers->Rod(i++);
    ASSERT_TRUE(rod->gameObject()->activeSelf());
    const Vector3 dir = (c.to - c.from).normalized();
    EXPECT_NEAR(rod->localScale().z, c.length, 1e-4f);
    const Vector3 start = rod->position() - rod->forward() * (rod->localScale().z * 0.5f);
    EXPECT_LT((start - c.from).magnitude(), 1e-3f) << "from the step's start";
    EXPECT_GT(Vector3::Dot(rod->forward(), dir), 0.999f) << "along the flight";
  }
  tracers->Streak({1, 1, 1}, {1, 1, 1});
  EXPECT_EQ(tracers->Shown(), 3) << "no step, no streak";
}

TEST_F(Tracers, StreaksGoAfterTheirMomentAndTheRingIsReused) {
  for (int i = 0; i < BulletTracers::kCap + 2; ++i)
    tracers->Streak({static_cast<float>(i), 0, 0}, {static_cast<float>(i), 0, 10});
  EXPECT_EQ(tracers->Shown(), BulletTracers::kCap);
  EXPECT_NEAR(tracers->Rod(1)->position().x, BulletTracers::kCap + 1, 1e-3f) << "the oldest taken";
  tw.StepSeconds(tracers->holdSeconds * 2);
  EXPECT_EQ(tracers->Shown(), 0);
}
