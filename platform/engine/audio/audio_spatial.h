#pragma once
// Listener-relative loudness and panning of a source.
#include "platform/engine/core/math.h"

namespace bb {

// 1 within minDistance, 0 beyond maxDistance, linear in between.
float LinearRolloff(float distance, float minDistance, float maxDistance);

struct StereoGain {
  float left = 1, right = 1;
};

struct SpatialInput {
  float volume = 1;
  float spatialBlend = 0;
  float minDistance = 1, maxDistance = 500;
  float panStereo = 0;
  Vector3 sourcePosition;
  bool hasListener = false;
  Vector3 listenerPosition;
  Vector3 listenerRight{1, 0, 0};
};

StereoGain ComputeGain(const SpatialInput& in);

}  // namespace bb
