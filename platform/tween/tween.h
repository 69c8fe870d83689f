#pragma once
// Tweens: a value driven from its current state to an end value over a
// duration, on game time (or unscaled time when asked). A Tween is a handle;
// the tween service owns the running state. Settings chain:
//   DOScale(t, {2, 2, 2}, 0.5f).SetEase(Ease::Linear).OnComplete([] { ... });
// A tween with a target dies quietly (no OnComplete) once its target is destroyed.
#include <functional>
#include <memory>

#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/tween/ease.h"

namespace bb {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
struct TweenCore {
  // Called with the eased progress of the current loop; `start` is set before the first call.
  std::function<void()> start;
  std::function<void(float eased, const TweenCore&)> apply;
  std::function<void()> onUpdate, onComplete, onKill;
  Object* targetRaw = nullptr;  // identity only, for Kill(target)
  detail::HandlePtr target;     // watched: the tween dies with it
  float duration = 0;
  float delay = 0;
  float elapsed = 0;  // in the current loop, after the delay
  float delayElapsed = 0;
  int loops = 1;  // -1: forever
  int loop = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool completed = false;
};
}  // namespace detail

class Tween;
namespace detail {
// A tween of anything: `apply` gets the eased progress of the current loop and the state.
Tween MakeTween(std::function<void()> start, std::function<void(float eased, const TweenCore&)> apply, float duration);
}  // namespace detail

class Tween {
 public:
  static inline Ease defaultEase = Ease::OutQuad;

  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Generic tweens through a getter and a setter (the start value is read when the tween starts).
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration);
  static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                       float duration);
  // Kills every tween of `target`; returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);

  Tween& SetEase(Ease ease);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(bool isIndependentUpdate);  // true: unscaled time, runs while paused
  Tween& SetDelay(float seconds);
  Tween& SetTarget(Object* target);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // complete: jump to the end and call OnComplete first.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  bool IsActive() const { return core_ && !core_->killed; }
  bool IsPlaying() const { return IsActive() && !core_->paused; }
  bool IsComplete() const { return core_ && core_->completed; }
  float Elapsed() const { return core_ ? core_->elapsed : 0; }
  float Duration() const { return core_ ? core_->duration : 0; }

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace bb
