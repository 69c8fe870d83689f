/*
 * Fills one frame of player commands from the keyboard and mouse, through a callback that Awake
 * puts on the PlayerInput and OnDestroy removes. Keys and buttons are read as they stand, but the
 * look is the pointer's travel since the previous Read, so a second Read in the same frame would
 * find no new travel.
 */
#include "platform/fps/keyboard_mouse_input.h"

#include "platform/engine/app/input.h"
#include "platform/fps/key_bindings.h"
#include "platform/fps/player_input.h"

namespace bb {

void KeyboardMouseInput::Awake() {
  auto* input = GetComponent<PlayerInput>();
  if (!input) {
    Debug::LogWarning("KeyboardMouseInput: no PlayerInput on " + gameObject()->name);
    return;
  }
  Ref<KeyboardMouseInput> self(this);
  input->deviceSource = [self](FpsInputState& s) {
    if (self && self->isActiveAndEnabled()) self->Read(s);
  };
}

void KeyboardMouseInput::OnDestroy() {
  if (auto* input = GetComponent<PlayerInput>()) input->deviceSource = nullptr;
}

void KeyboardMouseInput::Read(FpsInputState& s) {
  auto axis = [](KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
    float v = 0;
    // A key and its alternate count once when held together, and opposite directions cancel to 0.
    if (Input::GetKey(plus) || Input::GetKey(plusAlt)) v += 1;
    if (Input::GetKey(minus) || Input::GetKey(minusAlt)) v -= 1;
    return v;
  };
  using KeyBindings::Get;
  // The arrows always walk as well, whatever the letters are bound to.
  s.move = {axis(Get(KeyAction::Right), KeyCode::RightArrow, Get(KeyAction::Left), KeyCode::LeftArrow),
            axis(Get(KeyAction::Forward), KeyCode::UpArrow, Get(KeyAction::Back), KeyCode::DownArrow)};
  s.fire = Input::GetMouseButton(0);
  s.reload = Input::GetKeyDown(Get(KeyAction::Reload));
  s.nextWeapon = Input::GetKeyDown(Get(KeyAction::NextWeapon));
  s.jump = Input::GetKeyDown(Get(KeyAction::Jump));

  Vector2 p = Input::mousePosition();
  // The first Read has no earlier position to compare with, so it leaves the look alone instead of
  // turning by a false jump.
  if (mouseLook && hasPointer_) {
    Vector2 d = p - lastPointer_;
    // Screen y grows downwards: moving the mouse up looks up.
    s.look = {d.x * mouseSensitivity, (invertY ? d.y : -d.y) * mouseSensitivity};
  }
  // Stored even while mouseLook is off, so switching it on again does not turn the view by all the
  // travel in between.
  lastPointer_ = p;
  hasPointer_ = true;
}

}  // namespace bb
