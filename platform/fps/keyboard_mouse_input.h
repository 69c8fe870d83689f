#pragma once
// Keyboard and mouse as the player's device: the bound keys (WASD by default)
// or the arrows walk, the pointer's movement turns the view, the left button
// fires, the bound keys reload (R), draw the next weapon (Q) and jump (Space). It plugs itself in as the device source
// of the PlayerInput on the same object, so window, tests and injected keys all go through the same controls.
#include "platform/engine/core/engine.h"
#include "platform/fps/fps_input_state.h"

namespace bb {

class KeyboardMouseInput : public Component {
 public:
  float mouseSensitivity = 0.15f;  // degrees per pixel
  bool mouseLook = true;
  bool invertY = false;  // moving the mouse up looks down

  void Awake() override;
  void OnDestroy() override;
  void Read(FpsInputState& s);

 private:
  Vector2 lastPointer_;
  bool hasPointer_ = false;
};

}  // namespace bb
