/*
 * Turns a UI gradient from a coroutine started on waking, which ends for good at the first check
 * that finds the component disabled.
 */
#include "game/util/gradient_ani.h"

#include "platform/engine/core/game_object.h"

using namespace bb;

void GradientAni::Awake() {
  gradient = GetComponent<UIGradient>();
  StartCoroutine(Spin(), "Spin");
}

Routine GradientAni::Spin() {
  while (enabled()) {
    co_await WaitForSeconds{0.01f};
    if (!enabled()) co_return;
    if (!gradient) continue;
    gradient->rotation += 5;
    if (gradient->rotation >= 180) gradient->rotation = -180;
  }
}
