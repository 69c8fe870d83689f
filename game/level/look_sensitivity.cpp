#include "game/level/look_sensitivity.h"

#include "game/state/my_data.h"
#include "game/util/player_options.h"
#include "platform/fps/keyboard_mouse_input.h"
#include "platform/fps/touch_look.h"

using namespace bb;

float TouchLookSensitivityFor(float lookSensitivity) { return Mathf::Truncate2(lookSensitivity / 5.0f + 0.03f); }

float MouseSensitivityFor(float lookSensitivity) {
  return TouchLookSensitivityFor(lookSensitivity) * kMouseDegreesPerPixelAtDefault / TouchLookSensitivityFor(0.5f);
}

void ApplyLookSensitivity(TouchLook* look) {
  if (!look) return;
  const float s = TouchLookSensitivityFor(MyData::LookSensitivity);
  look->rotationSensitivity = Vector2(s, s);
  // The same setting turns the mouse: one look slider for fingers and mouse alike.
  if (auto* mouse = look->GetComponent<KeyboardMouseInput>())
    mouse->mouseSensitivity = MouseSensitivityFor(MyData::LookSensitivity);
}

void LookSensitivityOnStart::Start() {
  ApplyLookSensitivity(GetComponent<TouchLook>());
  PlayerOptions::Apply();  // invert, field of view, gamepad speed and volumes for the new level
}
