/*
 * Advances the tweens once per frame and ends them. A step checks for a kill, a lost target and a
 * pause, then uses up the delay, calls `start` once and applies the eased progress. Ending a tween
 * only sets its killed flag; OnAnimate removes such tweens after its loop, so callbacks may add or
 * kill tweens without shifting the indices in use.
 */
#include "platform/tween/tween_service.h"

#include "platform/engine/core/time.h"

namespace bb {

namespace {
// A tween without a target never counts as gone.
bool TargetGone(const detail::TweenCore& t) { return t.target && !t.target->target; }

// Eased progress of loop `loop` at raw progress `raw`.
float Eased(const detail::TweenCore& t, float raw) {
  // Odd yoyo loops run backwards: raw 0.25 in loop 1 is eased as 0.75.
  bool backward = t.loopType == LoopType::Yoyo && (t.loop % 2) == 1;
  return EaseValue(t.ease, backward ? 1 - raw : raw);
}

void Apply(detail::TweenCore& t, float raw) {
  if (t.apply) t.apply(Eased(t, raw), t);
  if (t.onUpdate) t.onUpdate();
}
}  // namespace

TweenService::~TweenService() {
  // Handles can outlive the service; this makes them report inactive. No callbacks run.
  for (auto& t : tweens_) t->killed = true;
}

void TweenService::Add(std::shared_ptr<detail::TweenCore> t) { tweens_.push_back(std::move(t)); }

void TweenService::Finish(detail::TweenCore& t, bool complete) {
  if (t.killed) return;
  if (complete && !TargetGone(t)) {
    // A tween completed before its first step must still read its start value, or `apply` would
    // blend from an unset one.
    if (!t.started) {
      t.started = true;
      if (t.start) t.start();
    }
    // Jumps to the last loop so that the end value is right: a yoyo with 2 loops ends in loop 1,
    // back at its start. An endless tween finishes its current loop.
    if (t.loops > 0) t.loop = t.loops - 1;
    Apply(t, 1);
    t.completed = true;
    // Set before the callback, so a Kill from inside it does nothing.
    t.killed = true;
    if (t.onComplete) t.onComplete();
  }
  t.killed = true;
  if (t.onKill) {
    // Moved out first, so a callback that sets a new OnKill does not destroy itself while running.
    auto fn = std::move(t.onKill);
    t.onKill = nullptr;
    fn();
  }
}

bool TweenService::Step(detail::TweenCore& t, float dt) {
  if (t.killed) return false;
  if (TargetGone(t)) {
    Finish(t, false);
    return false;
  }
  if (t.paused) return true;
  if (t.delayElapsed < t.delay) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return true;
    // Time left over after the delay counts as play time: delay 0.5, 0.48 waited and dt 0.05 leave
    // 0.03.
    dt = t.delayElapsed - t.delay;
  }
  if (!t.started) {
    t.started = true;
    if (t.start) t.start();
    if (t.killed || TargetGone(t)) return false;
  }
  t.elapsed += dt;
  // Cross every loop end this step reached.
  for (int guard = 0; guard < 1000; ++guard) {
    if (t.duration > 0 && t.elapsed < t.duration) {
      Apply(t, t.elapsed / t.duration);
      return !t.killed;
    }
    bool last = t.loops >= 0 && t.loop + 1 >= t.loops;
    if (last) {
      t.elapsed = t.duration;
      Apply(t, 1);
      if (t.killed) return false;
      t.completed = true;
      t.killed = true;
      if (t.onComplete) t.onComplete();
      if (t.onKill) t.onKill();
      return false;
    }
    // Close this loop exactly at its end, then start the next one.
    if (t.apply) t.apply(Eased(t, 1), t);
    t.elapsed = t.duration > 0 ? t.elapsed - t.duration : 0;
    ++t.loop;
    if (t.duration <= 0) {  // zero-length infinite loops: one per step
      Apply(t, 1);
      return !t.killed;
    }
  }
  return !t.killed;
}

void TweenService::OnAnimate() {
  // Tweens added while these run start in the next frame.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    // The copy keeps the core alive and valid if a callback adds a tween and the vector
    // reallocates.
    auto t = tweens_[i];
    Step(*t, t->unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed; });
}

int TweenService::KillTarget(const Object* target, bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    // Without the null test, a null target would match every tween that has none.
    if (!t->killed && target && t->targetRaw == target) {
      Finish(*t, complete);
      ++n;
    }
  }
  return n;
}

int TweenService::KillAll(bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i];
    if (!t->killed) {
      Finish(*t, complete);
      ++n;
    }
  }
  return n;
}

}  // namespace bb
