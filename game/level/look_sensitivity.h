#pragma once
// The touch-look control's sensitivity from the game's look setting: both
// axes get (LookSensitivity / 5 + 0.03) cut to two decimals.
#include "platform/engine/core/engine.h"

namespace bb {
class TouchLook;
}

float TouchLookSensitivityFor(float lookSensitivity);
// The mouse's degrees per pixel for the same setting: the touch sensitivity scaled so the default
// setting (0.5) keeps the framework's 0.15 degrees per pixel (0.035 at 0, 0.27 at 1).
inline constexpr float kMouseDegreesPerPixelAtDefault = 0.15f;
float MouseSensitivityFor(float lookSensitivity);
// Applies MyData::LookSensitivity to `look` and to the mouse beside it (nothing when it is missing).
void ApplyLookSensitivity(bb::TouchLook* look);

// On the player beside the touch-look control: applies the saved setting at the control's first start.
class LookSensitivityOnStart : public bb::Component {
 public:
  void Start() override;
};
