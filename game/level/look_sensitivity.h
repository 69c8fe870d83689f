#pragma once
// The touch-look control's sensitivity from the game's look setting: both
// axes get (LookSensitivity / 5 + 0.03) cut to two decimals.
#include "platform/engine/core/engine.h"

namespace bb {
class TouchLook;
}

float TouchLookSensitivityFor(float lookSensitivity);
// Applies MyData::LookSensitivity to `look` (nothing when it is missing).
void ApplyLookSensitivity(bb::TouchLook* look);

// On the player beside the touch-look control: applies the saved setting at the control's first start.
class LookSensitivityOnStart : public bb::Component {
 public:
  void Start() override;
};
