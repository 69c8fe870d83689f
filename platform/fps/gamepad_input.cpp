/*
 * Fills one frame of player commands from the gamepad, through a callback that Awake puts on the
 * PlayerInput of the same object and OnDestroy takes off again.
 */
#include "platform/fps/gamepad_input.h"

#include <cmath>

#include "platform/engine/app/gamepad.h"
#include "platform/fps/player_input.h"

namespace bb {

void GamepadInput::Awake() {
  auto* input = GetComponent<PlayerInput>();
  if (!input) {
    Debug::LogWarning("GamepadInput: no PlayerInput on " + gameObject()->name);
    return;
  }
  // The Ref is captured instead of a bare pointer so that the callback can tell when this
  // component is gone.
  Ref<GamepadInput> self(this);
  input->padSource = [self](FpsInputState& s) {
    if (self && self->isActiveAndEnabled()) self->Read(s);
  };
}

void GamepadInput::OnDestroy() {
  if (auto* input = GetComponent<PlayerInput>()) input->padSource = nullptr;
}

float GamepadInput::Shape(float v, float dz) {
  float a = std::fabs(v);
  if (a <= dz || dz >= 1) return 0;
  // Rescales the travel left outside the dead zone: with 0.2, a push of -0.6 gives 0.4 / 0.8 =
  // 0.5, and copysign makes it -0.5.
  return std::copysign(Mathf::Clamp01((a - dz) / (1 - dz)), v);
}

void GamepadInput::Read(FpsInputState& s) {
  if (!Gamepad::connected()) return;
  // The pad's y grows downwards: pushing up walks forward and looks up.
  s.move = {Shape(Gamepad::GetAxis(PadAxis::LeftX), deadZone), -Shape(Gamepad::GetAxis(PadAxis::LeftY), deadZone)};
  float dt = Time::deltaTime;
  float ry = Shape(Gamepad::GetAxis(PadAxis::RightY), deadZone);
  s.look = {Shape(Gamepad::GetAxis(PadAxis::RightX), deadZone) * lookSpeed * dt, (invertY ? ry : -ry) * lookSpeed * dt};
  s.fire = Gamepad::GetAxis(PadAxis::RightTrigger) > 0.5f;
  s.reload = Gamepad::GetButtonDown(PadButton::X);
  s.nextWeapon = Gamepad::GetButtonDown(PadButton::Y);
  s.jump = Gamepad::GetButtonDown(PadButton::A);
}

}  // namespace bb
