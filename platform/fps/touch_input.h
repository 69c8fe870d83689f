#pragma once
// Touch input smoothing: the look drag of each frame is blended with the
// previous frames' so a jittery finger gives a steady turn.
#include "platform/engine/core/engine.h"

namespace bb {

class TouchInput : public Component {
 public:
  // 0: raw drag; towards 1: heavier smoothing (held below 1 so the view still turns).
  float smoothWeight = 0.5f;

  Vector2 Smooth(Vector2 raw) {
    float w = Mathf::Clamp(smoothWeight, 0.0f, 0.95f);
    smoothed_ = smoothed_ * w + raw * (1 - w);
    return smoothed_;
  }
  void ResetSmoothing() { smoothed_ = {}; }

 private:
  Vector2 smoothed_;
};

}  // namespace bb
