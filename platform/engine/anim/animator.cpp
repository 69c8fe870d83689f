/*
 * Runs a state machine over shared controller data: setters write parameters, then Advance tests
 * transitions against them, moves the play head and sends the clip events it passed. Advance does
 * nothing until a state is entered; Awake does that through Rebind, or OnEnable when the
 * controller came later. state_ points into the controller's own state list, so a replaced
 * controller needs a Rebind before the next step. While enabled, the animator is registered with
 * AnimatorService, which drives Advance.
 */
#include "platform/engine/anim/animator.h"

#include <cmath>

#include "platform/engine/anim/animator_service.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/world.h"

namespace bb {

namespace {
// Critically damped spring towards target (the usual smooth-damp form).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // A rational approximation of e^-x: 1 at x = 0, falling towards 0 as x grows.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}
}  // namespace

// 32-bit FNV-1a, so a name gives the same id on every run and ids can be computed once and kept.
// Two names with equal hashes would share one parameter.
int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// The first use of an id fixes its type. A later setter of another kind fills its own field only,
// so SetFloat on an Int parameter does not change what conditions read.
Animator::Param& Animator::Slot(int id, AnimatorControllerParameterType type) {
  auto [it, added] = params_.try_emplace(id);
  if (added) it->second.type = type;
  return it->second;
}

void Animator::SetTrigger(int id) { Slot(id, AnimatorControllerParameterType::Trigger).b = true; }
void Animator::ResetTrigger(int id) { Slot(id, AnimatorControllerParameterType::Trigger).b = false; }
void Animator::SetBool(int id, bool value) { Slot(id, AnimatorControllerParameterType::Bool).b = value; }
bool Animator::GetBool(int id) const {
  const Param* p = Find(id);
  return p && p->b;
}
void Animator::SetFloat(int id, float value) {
  Param& p = Slot(id, AnimatorControllerParameterType::Float);
  p.f = value;
  p.velocity = 0;
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  Param& p = Slot(id, AnimatorControllerParameterType::Float);
  if (dampTime <= 0) {
    p.f = value;
    p.velocity = 0;
    return;
  }
  if (deltaTime <= 0) return;
  p.f = SmoothDamp(p.f, value, p.velocity, dampTime, deltaTime);
}
float Animator::GetFloat(int id) const {
  const Param* p = Find(id);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value) { Slot(id, AnimatorControllerParameterType::Int).i = value; }
int Animator::GetInteger(int id) const {
  const Param* p = Find(id);
  return p ? p->i : 0;
}

const AnimatorState* Animator::StateNamed(std::string_view n) const {
  if (!runtimeAnimatorController) return nullptr;
  for (const auto& s : runtimeAnimatorController->states)
    if (s.name == n) return &s;
  return nullptr;
}

float Animator::StateLength() const {
  if (!state_ || !state_->clip) return 1.0f;
  // Kept above 0 because callers divide by it.
  return std::max(state_->clip->length, 1e-4f);
}

void Animator::Rebind() {
  params_.clear();
  state_ = nullptr;
  if (!runtimeAnimatorController) return;
  for (const auto& p : runtimeAnimatorController->parameters) {
    Param& s = Slot(StringToHash(p.name), p.type);
    s.f = p.defaultFloat;
    s.i = p.defaultInt;
    // A trigger starts unset, whatever its default says.
    s.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
  }
  const auto& c = *runtimeAnimatorController;
  const AnimatorState* first = c.defaultState.empty() ? nullptr : StateNamed(c.defaultState);
  // Also the fallback when defaultState names no existing state.
  if (!first && !c.states.empty()) first = &c.states.front();
  Enter(first, 0);
}

void Animator::Enter(const AnimatorState* s, float startSeconds) {
  state_ = s;
  stateTime_ = startSeconds;
  freshState_ = true;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorState* s = StateNamed(stateName);
  if (!s) {
    Debug::LogWarning("Animator: no state named " + std::string(stateName));
    return;
  }
  // Enter comes first because StateLength reads the new state: 0.5 in a 2 s clip gives 1 s. Events
  // at exactly that time fire on the next step.
  Enter(s, 0);
  stateTime_ = Mathf::Clamp01(normalizedTime) * StateLength();
}

// An empty list holds, which lets a pure exit-time transition through. An unknown parameter fails,
// and so does a mode that does not suit the type, such as Greater on a Bool.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param* p = Find(StringToHash(c.parameter));
    if (!p) return false;
    bool isNumber =
        p->type == AnimatorControllerParameterType::Float || p->type == AnimatorControllerParameterType::Int;
    float v = p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = !isNumber && p->b; break;
      case AnimatorConditionMode::IfNot: ok = !isNumber && !p->b; break;
      case AnimatorConditionMode::Greater: ok = isNumber && v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = isNumber && v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = isNumber && v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = isNumber && v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears the triggers the transition tested, so one SetTrigger does not cause a second transition;
// bools keep their value.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  for (const auto& c : t.conditions) {
    auto it = params_.find(StringToHash(c.parameter));
    if (it != params_.end() && it->second.type == AnimatorControllerParameterType::Trigger) it->second.b = false;
  }
}

// Sends the events after `from` up to and including `to`; includeFrom adds those at `from` itself.
// In a looping 2 s clip, going from 1.8 to 2.3 covers 1.8 to 2 and then 0 to 0.3.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  if (!state_ || !state_->clip || state_->clip->events.empty()) return;
  const AnimationClip& clip = *state_->clip;
  float len = StateLength();
  // Walk the play head through each pass of the clip between from and to.
  auto fireRange = [&](float a, float b, bool inclA) {
    for (const auto& e : clip.events)
      if ((inclA ? e.time >= a : e.time > a) && e.time <= b) {
        // A handler may destroy the object, so this is checked before each send.
        if (!gameObject() || !IsAlive()) return;
        gameObject()->SendMessage(e.functionName, e.arg);
      }
  };
  if (!clip.loop) {
    if (from >= len && !includeFrom) return;
    fireRange(from, std::min(to, len), includeFrom);
    return;
  }
  float pass = std::floor(from / len);
  float a = from - pass * len;
  float remaining = to - from;
  bool incl = includeFrom;
  // At most 64 passes are walked in one step, which bounds the work when the clip is very short.
  for (int guard = 0; guard < 64 && remaining >= 0; ++guard) {
    float b = std::min(len, a + remaining);
    fireRange(a, b, incl);
    remaining -= (b - a);
    if (remaining <= 0) break;
    a = 0;
    incl = true;  // a wrap passes the clip's start again
  }
}

void Animator::Advance(float dt) {
  if (!runtimeAnimatorController || !state_) return;
  float step = dt * speed * state_->speed;
  if (step <= 0) return;  // frozen: no transitions, no events

  // Transitions: any-state ones first, then the current state's own.
  float normalized = stateTime_ / StateLength();
  // Pass 0 takes the any-state transitions and pass 1 the others, in list order. The first that
  // qualifies wins, and setting pass to 2 ends the outer loop, so a step makes at most one
  // transition.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& t : runtimeAnimatorController->transitions) {
      bool any = t.from.empty();
      if ((pass == 0) != any) continue;
      if (!any && t.from != state_->name) continue;
      if (any && !t.canTransitionToSelf && t.to == state_->name) continue;
      // The time is taken before this step and not wrapped: a 2 s clip after 3 s stands at 1.5,
      // even when looping.
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;
      if (!ConditionsHold(t)) continue;
      const AnimatorState* target = StateNamed(t.to);
      // An unknown target is skipped before the triggers are cleared, so they stay set.
      if (!target) continue;
      ConsumeTriggers(t);
      Enter(target, 0);
      step = dt * speed * state_->speed;
      pass = 2;
      break;
    }

  float from = stateTime_;
  stateTime_ += step;
  bool incl = freshState_;
  // Cleared before the events go out, because a handler may call Play, which sets it again for the
  // new state.
  freshState_ = false;
  FireEvents(from, stateTime_, incl);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (!state_) return info;
  info.name = state_->name;
  info.shortNameHash = StringToHash(state_->name);
  info.length = StateLength();
  info.loop = state_->clip && state_->clip->loop;
  float n = stateTime_ / info.length;
  // 5 s into a 2 s clip reads 2.5 when looping and 1 otherwise.
  info.normalizedTime = info.loop ? n : std::min(n, 1.0f);
  return info;
}

void Animator::Awake() { Rebind(); }

void Animator::OnEnable() {
  // A re-enabled animator (a pooled enemy coming back) starts from its default
  // state; parameters keep the values the game set.
  if (everEnabled_ && runtimeAnimatorController) {
    const auto& c = *runtimeAnimatorController;
    const AnimatorState* first = c.defaultState.empty() ? nullptr : StateNamed(c.defaultState);
    if (!first && !c.states.empty()) first = &c.states.front();
    Enter(first, 0);
  }
  // Covers a controller assigned after Awake.
  if (!state_ && runtimeAnimatorController) Rebind();
  everEnabled_ = true;
  World::Current().Service<AnimatorService>().Add(this);
}

void Animator::OnDisable() {
  if (auto* w = World::CurrentOrNull())
    if (auto* s = w->FindService<AnimatorService>()) s->Remove(this);
}

}  // namespace bb
