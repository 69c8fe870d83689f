/*
 * Checks that trigger enter and exit callbacks reach a box zone and a sphere at the right moments.
 * A test builds a TriggerScene, moves the ball by script or lets it fall, steps the world, then
 * reads the counters kept by the TriggerLog on either object. Those counters run on for the whole
 * test, so later expectations are totals and not counts since the last step.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace bb;
using namespace bb::testing;

namespace {

// A trigger box at the origin and a sphere that a script moves along X.
struct TriggerScene {
  TestWorld tw;
  GameObject* zone;
  GameObject* ball;
  TriggerLog* zoneLog;
  TriggerLog* ballLog;
  // Passing false leaves the ball without a body, for a test that needs bare colliders or adds a
  // non-kinematic body itself.
  explicit TriggerScene(bool ballHasBody = true) {
    zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zoneLog = zone->AddComponent<TriggerLog>();
    ball = MakeSphere("ball", {-5, 0, 0}, 0.5f);
    if (ballHasBody) ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ballLog = ball->AddComponent<TriggerLog>();
  }
  // Moves the ball to x over `frames` frames.
  void Glide(float x, int frames) {
    Vector3 from = ball->transform()->position();
    for (int i = 1; i <= frames; ++i) {
      // The start is read once before the loop, so the steps are even: -5 to 0 in 40 frames moves
      // 0.125 a frame, and the last one lands on x.
      ball->transform()->SetPosition(Vector3::Lerp(from, {x, 0, 0}, float(i) / frames));
      tw.StepFrames(1);
    }
  }
};

TEST(Trigger, EnterAndExitReachBothObjectsOnce) {
  TriggerScene s;
  s.Glide(0, 40);
  EXPECT_EQ(s.zoneLog->enters, 1);
  EXPECT_EQ(s.ballLog->enters, 1);
  EXPECT_EQ(s.zoneLog->lastOther, s.ball->GetComponent<Collider>());
  EXPECT_EQ(s.ballLog->lastOther, s.zone->GetComponent<Collider>());
  EXPECT_EQ(s.zoneLog->exits, 0);
  s.Glide(5, 40);
  EXPECT_EQ(s.zoneLog->enters, 1);
  EXPECT_EQ(s.zoneLog->exits, 1);
  EXPECT_EQ(s.ballLog->exits, 1);
}

TEST(Trigger, DynamicBodyFallingThroughAZone) {
  TriggerScene s(false);
  s.ball->transform()->SetPosition({0, 5, 0});
  s.ball->AddComponent<Rigidbody>();
  ASSERT_TRUE(s.tw.StepUntil([&] { return s.zoneLog->exits == 1; }, 3));
  EXPECT_EQ(s.zoneLog->enters, 1);
  EXPECT_EQ(s.ballLog->enters, 1);
  EXPECT_LT(s.ball->transform()->position().y, -1.5f);  // the body moved its transform
}

TEST(Trigger, TwoStaticCollidersDoNotReport) {
  TriggerScene s(false);
  s.Glide(0, 20);
  EXPECT_EQ(s.zoneLog->enters, 0);
  EXPECT_EQ(s.ballLog->enters, 0);
}

TEST(Trigger, NoStepsWhileTimeIsFrozen) {
  TriggerScene s;
  Time::timeScale = 0;
  s.Glide(0, 20);
  EXPECT_EQ(s.zoneLog->enters, 0);
  // The ball already rests at 0, so these steps alone must report the enter that was held back.
  Time::timeScale = 1;
  s.tw.StepFrames(3);
  EXPECT_EQ(s.zoneLog->enters, 1);
}

TEST(Trigger, LeavingBySwitchingOffTellsTheSideThatStays) {
  TriggerScene s;
  s.Glide(0, 10);
  ASSERT_EQ(s.zoneLog->enters, 1);
  s.ball->SetActive(false);
  // No step runs in between: the exit is expected as soon as SetActive returns.
  EXPECT_EQ(s.zoneLog->exits, 1);
  EXPECT_EQ(s.ballLog->exits, 0);
  s.ball->SetActive(true);
  s.tw.StepFrames(3);
  EXPECT_EQ(s.zoneLog->enters, 2);

  Destroy(s.zone);
  s.tw.StepFrames(3);
  // This is the ball's first exit, since its own switching off above added none.
  EXPECT_EQ(s.ballLog->exits, 1);
}

// A handler that switches the other object off must not break the dispatch.
struct Deactivator : Component {
  void OnTriggerEnter(Collider* other) override { other->gameObject()->SetActive(false); }
};

TEST(Trigger, HandlerMayDeactivateTheOther) {
  TriggerScene s;
  s.zone->AddComponent<Deactivator>();
  s.Glide(0, 20);
  EXPECT_FALSE(s.ball->activeSelf());
  EXPECT_EQ(s.zoneLog->exits, 1);
  s.tw.StepFrames(5);
  EXPECT_EQ(s.zoneLog->enters, 1);
}

}  // namespace
