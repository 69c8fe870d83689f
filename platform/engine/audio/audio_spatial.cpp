/*
 * Blends by spatialBlend between a flat sound with its own pan and one attenuated by distance and
 * panned by direction.
 */
#include "platform/engine/audio/audio_spatial.h"

namespace bb {

float LinearRolloff(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) return 1;
  if (distance >= maxDistance || maxDistance <= minDistance) return 0;
  // From 1 to 5, a distance of 2 gives 0.75.
  return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

StereoGain ComputeGain(const SpatialInput& in) {
  float blend = Mathf::Clamp01(in.spatialBlend);
  float attenuation = 1;
  float spatialPan = 0;
  if (in.hasListener && blend > 0) {
    Vector3 d = in.sourcePosition - in.listenerPosition;
    attenuation = LinearRolloff(d.magnitude(), in.minDistance, in.maxDistance);
    spatialPan = Vector3::Dot(d.normalized(), in.listenerRight.normalized());
  }
  float gain = std::max(0.0f, in.volume) * Mathf::Lerp(1, attenuation, blend);
  float pan = Mathf::Clamp(Mathf::Lerp(in.panStereo, spatialPan, blend), -1, 1);
  // Panning only lowers the opposite side: pan 0.5 halves the left and leaves the right at full
  // gain.
  return {gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
}

}  // namespace bb
