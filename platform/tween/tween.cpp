/*
 * Creates tweens and edits their settings through the handle. MakeTween builds a shared core and
 * gives it to the current world's TweenService, which later calls `start` once and `apply` on each
 * step. Handle and service share that core, so a setting changed here takes effect at the
 * service's next step. On an empty handle the setters do nothing.
 */
#include "platform/tween/tween.h"

#include "platform/engine/core/world.h"
#include "platform/tween/tween_service.h"

namespace bb {

namespace {
TweenService* Service() {
  auto* w = World::CurrentOrNull();
  return w ? &w->Service<TweenService>() : nullptr;
}

// `start` saves the getter's value in `from`, and `apply` writes a blend of it and the end value.
// V needs +, - and multiplication by a float.
template <class V>
Tween Make(std::function<V()> getter, std::function<void(V)> setter, V endValue, float duration) {
  auto from = std::make_shared<V>();
  return detail::MakeTween(
      [from, getter] {
        if (getter) *from = getter();
      },
      [from, setter, endValue](float eased, const detail::TweenCore& c) {
        // Incremental loops carry on from where the last one ended: from 0 to 10 in loop 2 at
        // eased 0.5, k is 2.5 and the value 25. Other loop types reuse the same range.
        float k = c.loopType == LoopType::Incremental ? static_cast<float>(c.loop) + eased : eased;
        if (setter) setter(*from + (endValue - *from) * k);
      },
      duration);
}
}  // namespace

Tween detail::MakeTween(std::function<void()> start, std::function<void(float, const TweenCore&)> apply,
                        float duration) {
  auto core = std::make_shared<detail::TweenCore>();
  // A negative duration becomes 0, which ends a loop at each step.
  core->duration = std::max(0.0f, duration);
  core->ease = Tween::defaultEase;
  core->start = std::move(start);
  core->apply = std::move(apply);
  if (auto* s = Service()) {
    s->Add(core);
  } else {
    // The handle is then inactive from birth, and its OnKill will not be called.
    core->killed = true;  // no world to run in
  }
  return Tween(core);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return Make<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
  std::function<float()> g = [getter] { return getter ? getter().a : 0.0f; };
  // Reads the colour again at each step, so a change to red, green or blue made elsewhere survives
  // the fade.
  std::function<void(float)> s = [getter, setter](float a) {
    if (!getter || !setter) return;
    Color c = getter();  // keep the colour channels as they are now
    c.a = a;
    setter(c);
  };
  return Make<float>(std::move(g), std::move(s), endAlpha, duration);
}

int Tween::Kill(const Object* target, bool complete) {
  auto* s = Service();
  return s ? s->KillTarget(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
  auto* s = Service();
  return s ? s->KillAll(complete) : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Any negative count means forever, and 0 counts as 1.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool isIndependentUpdate) {
  if (core_) core_->unscaled = isIndependentUpdate;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}
// The raw pointer is only compared when killing by target; the handle is what tells that the
// object is gone. Null clears both.
Tween& Tween::SetTarget(Object* target) {
  if (core_) {
    core_->targetRaw = target;
    core_->target = target ? target->Handle() : nullptr;
  }
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  // Replaces the earlier callback; callbacks do not add up. The same holds for OnComplete and
  // OnKill.
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (core_) core_->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  // Takes effect at once, but the core stays in the service's list until the sweep at the end of
  // OnAnimate.
  if (core_ && !core_->killed) TweenService::Finish(*core_, complete);
}
void Tween::Pause() {
  // Freezes a pending delay too, though the tween still dies with its target.
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}

}  // namespace bb
