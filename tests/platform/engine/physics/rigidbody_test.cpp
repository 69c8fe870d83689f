#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace bb;
using namespace bb::testing;

namespace {

GameObject* MakeBall(Vector3 pos, float mass = 2) {
  GameObject* go = MakeSphere("ball", pos, 0.5f);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(mass);
  rb->SetUseGravity(false);
  return go;
}

TEST(Rigidbody, ImpulseChangesVelocityAndMovesTheTransform) {
  TestWorld tw;
  GameObject* ball = MakeBall({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);  // 4 N s on 2 kg
  tw.StepSeconds(1);
  EXPECT_NEAR(ball->transform()->position().x, 2, 0.1f);
  EXPECT_NEAR(ball->transform()->position().y, 0, 1e-4f);
}

TEST(Rigidbody, ImpulseAwayFromTheCentreAlsoSpins) {
  TestWorld tw;
  GameObject* ball = MakeBall({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().z, 0.5f, 1e-4f);
  EXPECT_GT(std::fabs(rb->angularVelocity().y), 0.1f);
  Quaternion before = ball->transform()->rotation();
  tw.StepFrames(10);
  EXPECT_GT(Quaternion::Angle(before, ball->transform()->rotation()), 1);
}

TEST(Rigidbody, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
  TestWorld tw;
  GameObject* ball = MakeBall({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->AddForce({10, 0, 0}, ForceMode::Impulse);
  tw.StepFrames(10);
  EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));

  rb->SetIsKinematic(false);  // the body takes over from here
  rb->AddForce({10, 0, 0}, ForceMode::VelocityChange);
  tw.StepSeconds(0.5f);
  EXPECT_NEAR(ball->transform()->position().x, 5, 0.3f);
}

TEST(Rigidbody, FallsUnderGravityAndRestsOnStaticGeometry) {
  TestWorld tw;
  MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = MakeBall({0, 3, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(true);
  tw.StepSeconds(3);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

  // A body placed by game code jumps there and keeps simulating.
  ball->transform()->SetPosition({5, 2, 0});
  tw.StepSeconds(2);
  EXPECT_NEAR(ball->transform()->position().x, 5, 0.05f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

  // Rays see where the body went.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 1, 0.06f);
}

TEST(Rigidbody, FixedStepsFollowGameTime) {
  TestWorld tw;
  MakeBall({0, 0, 0});
  auto& pw = tw.world().Service<PhysicsWorld>();
  tw.StepSeconds(1);
  EXPECT_NEAR(pw.stepCount(), 50, 1);  // 1 s at 0.02 s
  Time::timeScale = 0;
  int before = pw.stepCount();
  tw.StepSeconds(1);
  EXPECT_EQ(pw.stepCount(), before);
  Time::timeScale = 0.5f;
  tw.StepSeconds(1);
  EXPECT_NEAR(pw.stepCount() - before, 25, 1);
  Time::timeScale = 1;
}

TEST(Rigidbody, ReenabledBodyStartsAtRest) {
  TestWorld tw;
  GameObject* ball = MakeBall({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetVelocity({3, 0, 0});
  tw.StepFrames(5);
  ball->SetActive(false);
  Vector3 frozen = ball->transform()->position();
  tw.StepFrames(5);
  EXPECT_EQ(ball->transform()->position(), frozen);
  ball->SetActive(true);
  tw.StepFrames(5);
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));
  EXPECT_EQ(ball->transform()->position(), frozen);
}

// A crate resting on the floor (long enough for the simulation to put it to sleep).
struct RestingCrate {
  TestWorld tw;
  GameObject* crate;
  RestingCrate() {
    MakeBox("floor", {0, -0.5f, 0}, {40, 1, 40});
    crate = MakeBox("crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>()->SetMass(5);
    tw.StepSeconds(4);
  }
  Rigidbody* body() { return crate->GetComponent<Rigidbody>(); }
};

TEST(Rigidbody, KinematicBodyMovedIntoASleepingBodyWakesAndPushesIt) {
  RestingCrate s;
  ASSERT_TRUE(s.body()->IsSleeping());
  GameObject* pusher = MakeBox("pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // 2 m/s along +X, one frame at a time, well into the crate's place.
  for (int i = 0; i < 50; ++i) {
    pusher->transform()->Translate({0.04f, 0, 0}, Space::World);
    s.tw.StepFrames(1);
  }
  EXPECT_GT(s.crate->transform()->position().x, 0.6f);  // shoved ahead, not passed through
  EXPECT_GT(s.body()->velocity().x, 0.5f);              // at about the pusher's speed
}

TEST(Rigidbody, KinematicBodyPlacedFarAwayJumpsWithoutAShove) {
  RestingCrate s;
  GameObject* pusher = MakeBox("pusher", {-5, 0.5f, 0}, {1, 1, 1});
  pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
  s.tw.StepFrames(2);
  pusher->transform()->SetPosition({-1.0f, 0.5f, 0});  // 4 m in one frame: a jump, against the crate
  s.tw.StepSeconds(1);
  EXPECT_NEAR(s.crate->transform()->position().x, 0, 0.02f);
}

TEST(Rigidbody, SleepStopsTheBodyUntilSomethingWakesIt) {
  TestWorld tw;
  GameObject* ball = MakeBall({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetUseGravity(true);  // no floor: it would fall for ever
  tw.StepFrames(5);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  Vector3 at = ball->transform()->position();
  tw.StepSeconds(1);
  EXPECT_EQ(ball->transform()->position(), at);
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));

  rb->AddForce({0, 0, 4}, ForceMode::Impulse);  // a push wakes it
  EXPECT_FALSE(rb->IsSleeping());
  tw.StepSeconds(0.5f);
  EXPECT_GT(ball->transform()->position().z, 0.5f);
  EXPECT_LT(ball->transform()->position().y, at.y - 0.5f);
}

// A kinematic body's box is refreshed by the step, or by a query that comes
// first: a ray right after a move, and one from a step's listener after a move
// in the frame before, find the body where it went and not where it was.
TEST(Rigidbody, RaysFindAMovedKinematicBodyBeforeTheNextStep) {
  TestWorld tw;
  GameObject* box = MakeBox("mover", {0, 0, 0}, {1, 1, 1});
  box->AddComponent<Rigidbody>()->SetIsKinematic(true);
  tw.StepFrames(2);
  auto hitsAt = [](float x) {
    RaycastHit hit;
    return Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit) && hit.point.y > 0.4f;
  };
  box->transform()->SetPosition({5, 0, 0});
  EXPECT_TRUE(hitsAt(5));
  EXPECT_FALSE(hitsAt(0));

  bool inStep[2] = {false, true};
  auto& physics = World::Current().Service<PhysicsWorld>();
  EventToken token = physics.beforeStep.Add([&](float) {
    inStep[0] = hitsAt(8);
    inStep[1] = hitsAt(5);
  });
  box->transform()->SetPosition({8, 0, 0});
  tw.StepFrames(1);
  physics.beforeStep.Remove(token);
  EXPECT_TRUE(inStep[0]);
  EXPECT_FALSE(inStep[1]);
  EXPECT_TRUE(hitsAt(8));
}

// Gravity is handed to Bullet's bodies when it changes, not every step: a switch
// on a simulating body and a new world gravity still act from the next step,
// on a body asleep at the change too.
TEST(Rigidbody, GravitySwitchedOrChangedWhileSimulatingActsFromTheNextStep) {
  TestWorld tw;
  GameObject* ball = MakeBall({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  tw.StepFrames(5);  // built, floating
  EXPECT_NEAR(ball->transform()->position().y, 0, 1e-5f);
  rb->SetUseGravity(true);
  tw.StepSeconds(0.5f);
  EXPECT_NEAR(rb->velocity().y, -4.9f, 0.2f);

  rb->Sleep();
  const Vector3 kept = Physics::gravity;
  Physics::gravity = {9.81f, 0, 0};
  tw.StepFrames(2);
  rb->WakeUp();
  tw.StepSeconds(0.5f);
  Vector3 v = rb->velocity();
  rb->SetUseGravity(false);
  tw.StepSeconds(0.5f);
  Vector3 after = rb->velocity();
  Physics::gravity = kept;
  EXPECT_NEAR(v.x, 4.9f, 0.2f);
  EXPECT_NEAR(v.y, 0, 1e-3f);
  EXPECT_NEAR(after.x, v.x, 0.05f);  // switched off: it drifts on
}

// A body of one shape answers the queries for its collider itself: rays and
// triggers find it through every change of the body or the collider.
TEST(Rigidbody, RaysFindABodysColliderThroughItsChanges) {
  TestWorld tw;
  GameObject* zone = MakeBox("zone", {0, 0, 3}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* log = zone->AddComponent<TriggerLog>();
  GameObject* ball = MakeBall({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  auto* collider = ball->GetComponent<SphereCollider>();
  auto hits = [&] {
    RaycastHit hit;
    return Physics::Raycast(ball->transform()->position() + Vector3(0, 5, 0), {0, -1, 0}, hit) &&
           hit.collider == collider;
  };
  struct Step {
    const char* what;
    void (*change)(GameObject*);
    bool hit;
  };
  const Step steps[] = {
      {"dynamic", [](GameObject*) {}, true},
      {"collider off", [](GameObject* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); }, false},
      {"collider on", [](GameObject* b) { b->GetComponent<SphereCollider>()->SetEnabled(true); }, true},
      {"kinematic", [](GameObject* b) { b->GetComponent<Rigidbody>()->SetIsKinematic(true); }, true},
      {"moved",
       [](GameObject* b) {
         b->transform()->SetPosition({4, 0, 0});
       },
       true},
      {"dynamic again", [](GameObject* b) { b->GetComponent<Rigidbody>()->SetIsKinematic(false); }, true},
      {"bigger", [](GameObject* b) { b->GetComponent<SphereCollider>()->SetRadius(0.8f); }, true},
      {"body off", [](GameObject* b) { b->GetComponent<Rigidbody>()->SetEnabled(false); }, true},
      {"body on", [](GameObject* b) { b->GetComponent<Rigidbody>()->SetEnabled(true); }, true},
  };
  for (const Step& st : steps) {
    st.change(ball);
    tw.StepFrames(1);
    EXPECT_EQ(hits(), st.hit) << st.what;
  }
  // Into the trigger and out again, as a body.
  ball->transform()->SetPosition({0, 0, 3});
  tw.StepFrames(2);
  EXPECT_EQ(log->enters, 1);
  EXPECT_EQ(log->lastOther, collider);
  rb->SetVelocity({0, 0, 20});
  tw.StepSeconds(0.5f);
  EXPECT_EQ(log->exits, 1);

  // The collider destroyed while the body lives: nothing answers for it any more.
  DestroyImmediate(collider);
  tw.StepFrames(1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(ball->transform()->position() + Vector3(0, 5, 0), {0, -1, 0}, hit));
}

}  // namespace
