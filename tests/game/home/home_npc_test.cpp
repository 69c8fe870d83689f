/*
 * Steps a walker towards its target and follows it from being enabled to arrival: it turns at
 * once, waits, walks with CanGo and IsRun set, and stops when it meets the target's collider,
 * which also starts the dance and reveals the play button. The fixture builds the whole scene in
 * one scope, and the tests then move time forward and read X() and CanGo. Disabling and enabling
 * the walker starts its wait again.
 */
#include <gtest/gtest.h>

#include "game/home/home_npc.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "support/test_world.h"

using namespace bb;

// A walker 6 m from its target, at 3 m/s: it waits 1 s and arrives about 2 s later.
class HomeNPCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildScope scope;
    target = tw.Make("TargetPos");
    target->transform()->SetPosition({6, 0, 0});
    target->AddComponent<BoxCollider>(Vector3{0.5f, 2, 0.5f}, Vector3{0, 1, 0});
    playBtn = tw.Make("playBtn");
    // Starts hidden, because the tests take its activation as the sign of arrival.
    playBtn->SetActive(false);
    npc = tw.Make("NPC");
    walker = npc->AddComponent<HomeNPC>();
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("IsRun", AnimatorControllerParameterType::Bool)
        .AddParameter("IsDance", AnimatorControllerParameterType::Bool)
        .AddState("Idle", nullptr);
    animator = npc->AddComponent<Animator>(c);
    walker->myAnimator = animator;
    walker->TargetPos = target->transform();
    walker->playBtn = playBtn;
    // A trigger overlaps other colliders without being pushed back, and a kinematic body is not
    // pulled down by gravity, so the walker's own movement alone changes its position.
    npc->AddComponent<CapsuleCollider>(0.3f, 1.8f, 1, Vector3{0, 0.9f, 0})->SetIsTrigger(true);
    npc->AddComponent<Rigidbody>()->SetIsKinematic(true);
  }
  float X() const { return npc->transform()->position().x; }
  TestWorld tw;
  GameObject* target = nullptr;
  GameObject* playBtn = nullptr;
  GameObject* npc = nullptr;
  HomeNPC* walker = nullptr;
  Animator* animator = nullptr;
};

TEST_F(HomeNPCTest, FacesTheTargetWaitsASecondThenWalksAndDancesOnArrival) {
  tw.StepFrames(1);
  EXPECT_NEAR(npc->transform()->forward().x, 1, 1e-4f) << "turned to the target at once";
  tw.StepSeconds(0.9f);
  EXPECT_FALSE(walker->CanGo);
  EXPECT_FLOAT_EQ(X(), 0);
  tw.StepSeconds(0.5f);
  EXPECT_TRUE(walker->CanGo);
  EXPECT_TRUE(animator->GetBool("IsRun"));
  EXPECT_GT(X(), 0.5f);
  EXPECT_FALSE(playBtn->activeSelf()) << "hidden until arrival";
  ASSERT_TRUE(tw.StepUntil([&] { return playBtn->activeSelf(); }, 3));
  EXPECT_FALSE(walker->CanGo);
  EXPECT_TRUE(animator->GetBool("IsDance"));
  EXPECT_TRUE(animator->GetBool("IsRun")) << "never set back";
  float stoppedAt = X();
  // Contact comes when the capsule's 0.3 m radius reaches the target's near face at 6 - 0.25, so
  // at about x = 5.45. The tolerance leaves room for the steps it takes before the contact is
  // noticed.
  EXPECT_NEAR(stoppedAt, 6 - 0.25f - 0.3f, 0.2f);
  tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(X(), stoppedAt);
}

TEST_F(HomeNPCTest, TargetAboveTheGroundIsFacedInTheHorizontalPlane) {
  target->transform()->SetPosition({6, 3, 0});
  // Enabling it again makes it face the target at its new height.
  npc->SetActive(false);
  npc->SetActive(true);
  EXPECT_NEAR(npc->transform()->forward().y, 0, 1e-4f);
  tw.StepSeconds(1.5f);
  // A walker tilted towards the raised target would climb as it moves.
  EXPECT_FLOAT_EQ(npc->transform()->position().y, 0);
}

TEST_F(HomeNPCTest, AnotherColliderDoesNotStopIt) {
  {
    BuildScope scope;
    GameObject* post = tw.Make("Post");
    post->transform()->SetPosition({3, 0, 0});
    post->AddComponent<BoxCollider>(Vector3{0.5f, 2, 0.5f}, Vector3{0, 1, 0});
  }
  tw.StepSeconds(2);
  // The post's near face is at 2.75, so the capsule touches it from about x = 2.45. Being past 3
  // means the contact was ignored.
  EXPECT_GT(X(), 3) << "walked through the other collider";
  EXPECT_TRUE(walker->CanGo);
  EXPECT_FALSE(playBtn->activeSelf());
  EXPECT_TRUE(tw.StepUntil([&] { return playBtn->activeSelf(); }, 2));
}

TEST_F(HomeNPCTest, ReEnabledBeforeArrivalItWaitsAnotherSecond) {
  // Half a second into the walk, about 1.5 m along and well short of the target.
  tw.StepSeconds(1.5f);
  ASSERT_TRUE(walker->CanGo);
  npc->SetActive(false);
  npc->SetActive(true);
  float x = X();
  EXPECT_FALSE(walker->CanGo);
  // The wait counts from zero again: 0.9 s is still too short, and the further 0.3 s takes it past
  // the second.
  tw.StepSeconds(0.9f);
  EXPECT_FLOAT_EQ(X(), x);
  tw.StepSeconds(0.3f);
  EXPECT_GT(X(), x);
  EXPECT_TRUE(tw.StepUntil([&] { return playBtn->activeSelf(); }, 3));
}
