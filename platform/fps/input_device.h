#pragma once
// The device the player used last: the window sets it from its events, and the
// on-screen hints name that device's controls (keys, gamepad buttons, or none
// for fingers, which press the buttons themselves).
namespace bb {

enum class InputDevice { KeyboardMouse, Gamepad, Touch };

struct LastInputDevice {
  static inline InputDevice current = InputDevice::KeyboardMouse;
};

}  // namespace bb
