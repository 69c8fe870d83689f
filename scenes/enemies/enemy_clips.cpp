#include "scenes/enemies/enemy_clips.h"

#include <string>
#include <string_view>

#include "platform/fps/messages.h"

using namespace bb;

namespace {
AnimationClipPtr Clip(const char* name, float length, bool loop, std::string_view event = {}, float at = 0) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  if (!event.empty()) c->events.push_back({at, std::string(event), {}});
  return c;
}

// From any state on a trigger; re-raising the trigger while there does not restart it.
void OnTrigger(AnimatorController& c, const char* trigger, const char* state) {
  c.AddTransition("", state, trigger);
  c.transitions.back().canTransitionToSelf = false;
}

// Two variants of one move on one trigger, picked by a random float set just
// before it (0 or 1): below one half the first, otherwise the second.
void OnTriggerByDraw(AnimatorController& c, const char* trigger, const char* draw, const char* first,
                     const char* second) {
  OnTrigger(c, trigger, first);
  c.transitions.back().conditions.push_back({AnimatorConditionMode::Less, draw, 0.5f});
  OnTrigger(c, trigger, second);
  c.transitions.back().conditions.push_back({AnimatorConditionMode::Greater, draw, 0.5f});
}
}  // namespace

AnimatorControllerPtr WalkingSkeletonController() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "WalkingSkeleton";
    for (const char* t : {"IsRun", "IsAttack", "IsIdle", "IsGetHit", "IsWalk"})
      c->AddParameter(t, AnimatorControllerParameterType::Trigger);
    c->AddState("Idle", Clip("Skeleton_Idle", 2, true));
    c->AddState("Walk", Clip("Skeleton_Walk", 1, true));
    c->AddState("Run", Clip("Skeleton_Run", 0.7f, true));
    // The blow lands mid-swing; the AI shooter next to the animator makes the hit.
    c->AddState("Attack", Clip("Skeleton_Attack", 1.2f, false, msg::Fire, 0.5f));
    c->AddState("GetHit", Clip("Skeleton_GetHit", 0.4f, false));
    c->defaultState = "Idle";
    OnTrigger(*c, "IsIdle", "Idle");
    OnTrigger(*c, "IsWalk", "Walk");
    OnTrigger(*c, "IsRun", "Run");
    OnTrigger(*c, "IsAttack", "Attack");
    OnTrigger(*c, "IsGetHit", "GetHit");
    c->AddExitTransition("Attack", "Idle");
    c->AddExitTransition("GetHit", "Idle");
    return c;
  }();
  return shared;
}

AnimatorControllerPtr SpiderController() {
  static AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Spider";
    for (const char* t : {"Idle", "Walk", "IsDie", "IsHit", "Attack"})
      c->AddParameter(t, AnimatorControllerParameterType::Trigger);
    c->AddParameter("RandomAttack", AnimatorControllerParameterType::Float);
    c->AddParameter("RandomHit", AnimatorControllerParameterType::Float);
    c->AddState("Idle", Clip("Spider_Idle", 2, true));
    c->AddState("Walk", Clip("Spider_Walk", 0.8f, true));
    // A bite or a lunge; either one fires the spider's shooter as it lands.
    c->AddState("Bite", Clip("Spider_Bite", 1, false, msg::Fire, 0.4f));
    c->AddState("Lunge", Clip("Spider_Lunge", 1.2f, false, msg::Fire, 0.6f));
    c->AddState("HitFront", Clip("Spider_HitFront", 0.4f, false));
    c->AddState("HitSide", Clip("Spider_HitSide", 0.5f, false));
    c->AddState("Die", Clip("Spider_Die", 1.5f, false));
    c->defaultState = "Idle";
    OnTrigger(*c, "Idle", "Idle");
    OnTrigger(*c, "Walk", "Walk");
    OnTriggerByDraw(*c, "Attack", "RandomAttack", "Bite", "Lunge");
    OnTriggerByDraw(*c, "IsHit", "RandomHit", "HitFront", "HitSide");
    OnTrigger(*c, "IsDie", "Die");
    for (const char* move : {"Bite", "Lunge", "HitFront", "HitSide"}) c->AddExitTransition(move, "Idle");
    return c;
  }();
  return shared;
}
