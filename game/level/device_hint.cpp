/*
 * Rewrites a text when the input device or a watched key changes, taking the words from a caption
 * function such as the two defined at the end.
 */
#include "game/level/device_hint.h"

#include "platform/engine/io/localization.h"
#include "platform/engine/ui/graphic.h"
#include "platform/fps/key_bindings.h"

using namespace bb;

void DeviceHint::LateUpdate() {
  if (!text || !caption) return;
  const InputDevice device = LastInputDevice::current;
  const KeyCode controlsKey = KeyBindings::Get(KeyAction::Controls), pauseKey = KeyBindings::Get(KeyAction::Pause);
  // The first pass must go through, as the stored device and keys are still defaults then.
  // Controls and Pause are the keys watched, so a caption naming another key would not follow its
  // rebinding.
  if (shown_ && device == device_ && controlsKey == controlsKey_ && pauseKey == pauseKey_) return;
  shown_ = true;
  device_ = device;
  controlsKey_ = controlsKey;
  pauseKey_ = pauseKey;
  std::string now = caption(device);
  if (text->text != now) text->text = now;
  // Enabled equal to empty means the box is in the wrong state, so it is touched just then.
  if (back && back->enabled() == now.empty()) back->SetEnabled(!now.empty());
}

std::string ControlsHintCaption(InputDevice device) {
  const std::string controls = Localization::Get("Key.controls"), pause = Localization::Get("Key.pause");
  switch (device) {
    case InputDevice::KeyboardMouse:
      return KeyBindings::KeyCapName(KeyBindings::Get(KeyAction::Controls)) + ": " + controls + " · " +
             KeyBindings::KeyCapName(KeyBindings::Get(KeyAction::Pause)) + ": " + pause + " · " +
             Localization::Get("Hud.AltHint");
    case InputDevice::Gamepad: return "Back: " + controls + " · Start: " + pause;
    case InputDevice::Touch: return "";
  }
  return "";
}

std::string PointerHintCaption(InputDevice device) {
  return device == InputDevice::KeyboardMouse ? Localization::Get("Hud.AltHint") : "";
}
