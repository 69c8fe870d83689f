#pragma once
// Scene-wide look: sky (clear) colour and exponential-squared fog.
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"

namespace bb {

class RenderSettings : public Component {
 public:
  Color skyColor{0.47f, 0.62f, 0.80f, 1};
  bool fog = true;
  Color fogColor{0.55f, 0.62f, 0.70f, 1};
  float fogDensity = 0.02f;
};

}  // namespace bb
