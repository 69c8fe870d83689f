#pragma once
// A short-lived light at the object's position (a muzzle flash, an impact): lights what is within
// `range` metres, fading to nothing at the edge. The few nearest the camera count in a frame.
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"

namespace bb {

class PointLight : public Component {
 public:
  Color color{1.0f, 0.8f, 0.45f, 1};
  float intensity = 2.0f;
  float range = 5.0f;
};

}  // namespace bb
