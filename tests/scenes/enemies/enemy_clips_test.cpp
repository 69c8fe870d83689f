// The enemies' animation controllers: each move is reached by the trigger the
// behaviour raises (and the random float set before it), and the attack
// moves call "Fire" once as they land.
#include "scenes/enemies/enemy_clips.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/anim/animator.h"
#include "support/test_world.h"

using namespace bb;

namespace {

struct FireCount : Component {
  int fired = 0;
  void OnMessage(std::string_view m, const MessageArg&) override { fired += m == "Fire"; }
};

struct Move {
  bool spider;
  const char* floatName;  // set before the trigger; null: none
  float value;
  const char* trigger;
  const char* state;
  int fires;
};

TEST(EnemyClips, TriggersReachTheirMovesAndAttacksFireOnce) {
  const Move moves[] = {
      {false, nullptr, 0, "IsAttack", "Attack", 1},   {false, nullptr, 0, "IsGetHit", "GetHit", 0},
      {false, nullptr, 0, "IsRun", "Run", 0},         {false, nullptr, 0, "IsWalk", "Walk", 0},
      {true, "RandomAttack", 0, "Attack", "Bite", 1}, {true, "RandomAttack", 1, "Attack", "Lunge", 1},
      {true, "RandomHit", 0, "IsHit", "HitFront", 0}, {true, "RandomHit", 1, "IsHit", "HitSide", 0},
      {true, nullptr, 0, "IsDie", "Die", 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(std::string(m.trigger) + " -> " + m.state);
    TestWorld tw;
    GameObject* go = tw.Make("enemy");
    auto* animator = go->AddComponent<Animator>(m.spider ? SpiderController() : WalkingSkeletonController());
    auto* log = go->AddComponent<FireCount>();
    tw.StepFrames(1);
    if (m.floatName) animator->SetFloat(m.floatName, m.value);
    animator->SetTrigger(m.trigger);
    tw.StepFrames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, m.state);
    tw.StepSeconds(animator->GetCurrentAnimatorStateInfo().length * 0.95f);
    EXPECT_EQ(log->fired, m.fires);
  }
}

}  // namespace
