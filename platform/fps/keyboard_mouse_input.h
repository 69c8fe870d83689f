#pragma once
// Keyboard and mouse as the player's device: WASD or the arrows walk, the
// pointer's movement turns the view, the left button fires, R reloads, Q draws
// the next weapon, Space jumps. It plugs itself in as the device source of the
// PlayerInput on the same object, so window, tests and injected keys all go
// through the same controls.
#include "platform/engine/core/engine.h"
#include "platform/fps/fps_input_state.h"

namespace bb {

class KeyboardMouseInput : public Component {
 public:
  float mouseSensitivity = 0.15f;  // degrees per pixel
  bool mouseLook = true;

  void Awake() override;
  void OnDestroy() override;
  void Read(FpsInputState& s);

 private:
  Vector2 lastPointer_;
  bool hasPointer_ = false;
};

}  // namespace bb
