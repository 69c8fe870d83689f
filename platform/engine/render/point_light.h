#pragma once
// A short-lived light at the object's position (a muzzle flash, an impact): lights what is within
// `range` metres, fading to nothing at the edge. With `fadeSeconds` set it also fades out over
// that long after each time it is enabled (a pooled impact lights up again on every spawn).
// The few nearest the camera count in a frame.
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/time.h"

namespace bb {

class PointLight : public Component {
 public:
  Color color{1.0f, 0.8f, 0.45f, 1};
  float intensity = 2.0f;
  float range = 5.0f;
  float fadeSeconds = 0;  // 0: steady while enabled

  void OnEnable() override { litAt_ = Time::timeD; }
  // Intensity now, after the fade.
  float CurrentIntensity() const {
    if (fadeSeconds <= 0) return intensity;
    const float age = static_cast<float>(Time::timeD - litAt_);
    return age >= fadeSeconds ? 0.0f : intensity * (1 - age / fadeSeconds);
  }

 private:
  double litAt_ = 0;
};

}  // namespace bb
