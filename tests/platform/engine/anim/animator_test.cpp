/*
 * Drives an Animator through a two-state controller and checks its state changes, clip events,
 * parameters and damping. The fixture puts the Animator and a recording Listener on one object, so
 * a clip's events arrive as messages that the tests count by name. Tests set a parameter first and
 * then step the world, as the change of state shows only after a frame has run.
 */
#include <gtest/gtest.h>

#include "platform/engine/anim/animator.h"
#include "support/test_world.h"

using namespace bb;

namespace {
struct Listener : Component {
  std::vector<std::pair<std::string, float>> calls;  // name, game time
  void OnMessage(std::string_view m, const MessageArg& arg) override {
    calls.emplace_back(std::string(m), Time::time);
    // An event without an integer argument leaves lastInt at its former value.
    if (auto* i = ArgInt(arg)) lastInt = *i;
  }
  int lastInt = 0;
};

// Idle (looping 1 s) -> Attack on trigger "IsAttack" or bool "Fire"; Attack (0.5 s) has a hit event at 0.25 s
// and goes back to Idle when it ends.
AnimatorControllerPtr MakeController() {
  // The step event lies halfway through the one-second loop, so it is due at 0.5 s, 1.5 s, 2.5 s
  // and so on.
  auto idle = std::make_shared<AnimationClip>(AnimationClip{"idle", 1.0f, true, {{0.5f, "OnStep", {}}}});
  auto attack =
      std::make_shared<AnimationClip>(AnimationClip{"attack", 0.5f, false, {{0.25f, "AttackHit", MessageArg{7}}}});
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsAttack", AnimatorControllerParameterType::Trigger)
      .AddParameter("Fire", AnimatorControllerParameterType::Bool)
      .AddState("Idle", idle)
      .AddState("Attack", attack)
      .AddTransition("Idle", "Attack", "IsAttack")
      .AddTransition("Idle", "Attack", "Fire")
      .AddExitTransition("Attack", "Idle");
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = tw.Make("skeleton");
    listener = go->AddComponent<Listener>();
    anim = go->AddComponent<Animator>(MakeController());
    tw.StepFrames(1);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& c : listener->calls) n += c.first == name;
    return n;
  }
  // A step of 1/64 s is exact in binary floating point, so adding up frames brings no rounding
  // drift into the event times.
  TestWorld tw{1.0f / 64.0f};
  GameObject* go = nullptr;
  Listener* listener = nullptr;
  Animator* anim = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, TriggerStartsClipWhoseEventFiresAtItsTimeOnce) {
  anim->SetTrigger("IsAttack");
  float start = Time::time;
  tw.StepFrames(1);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Attack");
  EXPECT_FALSE(anim->GetBool("IsAttack")) << "the transition consumes its trigger";
  tw.StepSeconds(0.5f);
  ASSERT_EQ(Count("AttackHit"), 1);
  EXPECT_EQ(listener->lastInt, 7);
  float at = 0;
  for (auto& c : listener->calls)
    if (c.first == "AttackHit") at = c.second;
  // The clip starts in the first frame after the trigger: its 0.25 s mark lands one frame later.
  EXPECT_NEAR(at - start, 0.25f + tw.fixedDelta(), tw.fixedDelta() + 1e-4f);
  // With the frames already run, about 0.72 s have passed since the trigger, well beyond the 0.5 s
  // clip, so the exit transition must have been taken.
  tw.StepSeconds(0.2f);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Idle") << "exit time returns to idle";
  EXPECT_EQ(Count("AttackHit"), 1);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesClipAndEvents) {
  anim->SetTrigger("IsAttack");
  // Two frames bring the clip to 1/32 s at most, far short of the hit event at 0.25 s. The event
  // can then come only from the 0.3 s run after time starts again.
  tw.StepFrames(2);
  Time::timeScale = 0;
  float before = anim->GetCurrentAnimatorStateInfo().normalizedTime;
  tw.StepSeconds(2);
  EXPECT_EQ(Count("AttackHit"), 0);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, before);
  Time::timeScale = 1;
  tw.StepSeconds(0.3f);
  EXPECT_EQ(Count("AttackHit"), 1);
}

TEST_F(AnimatorTest, LoopingClipFiresEventEveryPassAndBoolHoldsTransition) {
  // Two seconds cover the marks at 0.5 s and 1.5 s but not the one at 2.5 s, hence two calls. The
  // normalized time keeps counting across passes and does not wrap back to 0 at each loop.
  tw.StepSeconds(2.0f);
  EXPECT_EQ(Count("OnStep"), 2);
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.9f);
  anim->SetBool("Fire", true);
  tw.StepFrames(1);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Attack");
  EXPECT_TRUE(anim->GetBool("Fire")) << "bools are not consumed";
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotRunAndComesBackInDefaultState) {
  anim->SetTrigger("IsAttack");
  tw.StepFrames(1);
  anim->SetEnabled(false);
  // Had the clip run on, this second would have passed its 0.25 s event. Enabling the animator
  // again starts from Idle and does not resume the attack.
  tw.StepSeconds(1);
  EXPECT_EQ(Count("AttackHit"), 0);
  anim->SetEnabled(true);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Idle");
}

// The damped SetFloat is given its own time step, so no frame has to run. 64 calls of 1/64 s make
// one second, ten times the 0.1 s damping time, which is enough to come within 0.001 of the
// target. The overload without damping sets the value at once.
TEST_F(AnimatorTest, DampedFloatApproachesTargetWithoutOvershoot) {
  float prev = 0;
  for (int i = 0; i < 64; ++i) {
    anim->SetFloat("Forward", 0.5f, 0.1f, 1.0f / 64.0f);
    float v = anim->GetFloat("Forward");
    EXPECT_GE(v, prev);
    EXPECT_LE(v, 0.5f);
    prev = v;
  }
  EXPECT_NEAR(prev, 0.5f, 1e-3f);
  anim->SetFloat("Forward", 0.2f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Forward"), 0.2f);
  EXPECT_EQ(Animator::StringToHash("Forward"), Animator::StringToHash(std::string("Forward")));
  EXPECT_NE(Animator::StringToHash("Forward"), Animator::StringToHash("Fire"));
}

TEST_F(AnimatorTest, EventDestroyingItsObjectStopsTheRest) {
  struct Killer : Component {
    void OnMessage(std::string_view m, const MessageArg&) override {
      if (m == "AttackHit") Destroy(gameObject());
    }
  };
  go->AddComponent<Killer>();
  // The handle is taken before the run because the raw pointer dangles once the event at 0.25 s
  // has destroyed the object. The rest of the second checks that the animator stops cleanly in the
  // middle of its own event.
  Ref<Animator> ref(anim);
  anim->SetTrigger("IsAttack");
  tw.StepSeconds(1);
  EXPECT_FALSE(ref);
}
