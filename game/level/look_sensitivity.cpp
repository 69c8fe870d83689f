#include "game/level/look_sensitivity.h"

#include "game/state/my_data.h"
#include "platform/fps/touch_look.h"

using namespace bb;

float TouchLookSensitivityFor(float lookSensitivity) { return Mathf::Truncate2(lookSensitivity / 5.0f + 0.03f); }

void ApplyLookSensitivity(TouchLook* look) {
  if (!look) return;
  const float s = TouchLookSensitivityFor(MyData::LookSensitivity);
  look->rotationSensitivity = Vector2(s, s);
}

void LookSensitivityOnStart::Start() { ApplyLookSensitivity(GetComponent<TouchLook>()); }
