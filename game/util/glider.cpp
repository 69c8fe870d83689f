/*
 * Runs a tween component's setup in Awake and its first leg in Start; the completion callback
 * holds a Ref, so it does nothing once the component is gone.
 */
#include "game/util/glider.h"

void Glider::Awake() {
  if (!OnComplete) OnComplete = [this] { TweenAnim(); };
  DoInit();
}

void Glider::Start() {
  if (IsStartRun) PlayForward();
}

std::function<void()> Glider::CompleteHandler() {
  bb::Ref<Glider> self = this;
  return [self] {
    if (self && self->OnComplete) self->OnComplete();
  };
}
