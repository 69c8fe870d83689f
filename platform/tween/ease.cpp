/*
 * Computes eased progress with one closed formula per curve, after clamping the input to [0, 1].
 * The curves run from 0 to 1, but the Back ones leave that range in between.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/engine/core/math.h"

namespace bb {

namespace {
// Four parabolas that meet at 1, with joints at t = 0.364, 0.727 and 0.909; the dips between them
// reach 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  const float s = 1.70158f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
    case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    // At t = 0.5 this gives about 1.088, so the driven value passes its end before settling.
    case Ease::OutBack: return 1 + (s + 1) * std::pow(t - 1, 3.0f) + s * std::pow(t - 1, 2.0f);
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

}  // namespace bb
