#pragma once
// Signed horizontal angles (negative: the target is to the left).
#include "platform/engine/core/math.h"

struct Tovo_3DUtility {
  static bb::Vector3 HorizontalVector(bb::Vector3 v);
  static float LookAtAngle(bb::Vector3 fromPosition, bb::Vector3 fromForward, bb::Vector3 toPosition);
  static float LookAtAngleHorizontal(bb::Vector3 fromPosition, bb::Vector3 fromForward, bb::Vector3 toPosition);
};
