#pragma once
// The touch-look control: turns a finger's drag (pixels) into view rotation
// (degrees) with a sensitivity per axis.
#include "platform/engine/core/engine.h"

namespace bb {

class TouchLook : public Component {
 public:
  Vector2 rotationSensitivity{0.13f, 0.13f};  // degrees per pixel, x yaw, y pitch

  // Screen drags have y growing downwards; pitch turns up as the finger moves up.
  Vector2 ToDegrees(Vector2 dragPixels) const {
    return {dragPixels.x * rotationSensitivity.x, -dragPixels.y * rotationSensitivity.y};
  }
};

}  // namespace bb
