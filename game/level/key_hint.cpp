/*
 * Works out the caption every frame from the last used device and the current binding, and writes
 * to the text and its box just when they differ, so no change event is needed.
 */
#include "game/level/key_hint.h"

#include "platform/engine/ui/graphic.h"
#include "platform/fps/input_device.h"

using namespace bb;

std::string KeyHint::Caption() const {
  switch (LastInputDevice::current) {
    case InputDevice::KeyboardMouse: return KeyBindings::KeyCapName(KeyBindings::Get(action));
    case InputDevice::Gamepad: return padButton;
    case InputDevice::Touch: return "";
  }
  return "";
}

void KeyHint::LateUpdate() {
  if (!text) return;
  std::string caption = Caption();
  if (text->text != caption) text->text = caption;
  if (back && back->enabled() == caption.empty()) back->SetEnabled(!caption.empty());
}
