/*
 * Builds one gated command state per frame from device, pad, held, injected and touch input. Read
 * merges them in that order and caches the result by frame number, so each reader in a frame sees
 * the same commands. Injected commands and touch drag are used up by a read, while held commands,
 * the stick and touch fire persist.
 */
#include "platform/fps/player_input.h"

#include "platform/fps/gameplay.h"
#include "platform/fps/touch_area.h"
#include "platform/fps/touch_input.h"
#include "platform/fps/touch_look.h"

namespace bb {

namespace {
constexpr float kDefaultTouchSensitivity = 0.13f;  // as TouchLook's default
}  // namespace

bool PlayerInput::CanMove() const {
  if (Gameplay::isPaused || !allowGameplayInput) return false;
  return !moveArea || moveArea->isOn();
}

bool PlayerInput::CanShoot() const {
  if (Gameplay::isPaused || !allowGameplayInput) return false;
  return !shootArea || shootArea->isOn();
}

const FpsInputState& PlayerInput::Read() {
  if (frame_ == Time::frameCount) return current_;
  frame_ = Time::frameCount;

  FpsInputState s;
  if (deviceSource) deviceSource(s);
  if (padSource) {
    FpsInputState pad;
    padSource(pad);
    s.Merge(pad);
  }
  s.Merge(held);
  s.Merge(pending_);
  pending_ = {};

  FpsInputState touch;
  touch.move = touchMove_;
  touch.fire = touchFire_;
  Vector2 drag = touchDrag_;
  touchDrag_ = {};
  // Smoothing runs on a zero drag too, so the turn trails off: with weight 0.5, one 10 pixel drag
  // gives 5, then 2.5, then 1.25.
  if (auto* smooth = GetComponent<TouchInput>()) drag = smooth->Smooth(drag);
  if (auto* look = GetComponent<TouchLook>())
    touch.look = look->ToDegrees(drag);
  else
    touch.look = {drag.x * kDefaultTouchSensitivity, -drag.y * kDefaultTouchSensitivity};
  s.Merge(touch);

  // Gating follows the gathering, so presses and drags made while paused are dropped and not saved
  // up.
  if (Gameplay::isPaused || !allowGameplayInput) s = {};
  if (!CanMove()) {
    s.move = {};
    s.jump = false;
  }
  if (!CanShoot()) s.fire = false;
  current_ = s;
  return current_;
}

}  // namespace bb
