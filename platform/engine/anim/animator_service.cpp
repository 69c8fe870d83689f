/*
 * Steps the active animators once per animation pass by the game's delta time. Animators add
 * themselves when enabled and remove themselves when disabled; the list holds plain pointers, so
 * an animator must be removed before it dies.
 */
#include "platform/engine/anim/animator_service.h"

#include <algorithm>

#include "platform/engine/anim/animator.h"
#include "platform/engine/core/time.h"

namespace bb {

void AnimatorService::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorService::Remove(Animator* a) {
  // An event sent during OnAnimate may disable an animator. Nulling its entry keeps the indexes
  // steady for that loop, which erases the gaps at its end.
  for (auto& p : animators_)
    if (p == a) p = nullptr;
  if (!iterating_) std::erase(animators_, nullptr);
}

size_t AnimatorService::count() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorService::OnAnimate() {
  float dt = Time::deltaTime;
  iterating_ = true;
  // Animators enabled by an event this frame wait for the next one.
  for (size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator* a = animators_[i];
    if (a && a->isActiveAndEnabled()) a->Advance(dt);
  }
  iterating_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace bb
