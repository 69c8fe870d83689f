#pragma once
// Easing curves: progress in [0, 1] to eased progress.
namespace bb {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce
};

float EaseValue(Ease ease, float t);

}  // namespace bb
