/*
 * Measures the angle from a facing direction to a target and gives it a sign.
 */
#include "game/util/tovo_3d_utility.h"

using bb::Vector3;

Vector3 Tovo_3DUtility::HorizontalVector(Vector3 v) { return {v.x, 0, v.z}; }

float Tovo_3DUtility::LookAtAngle(Vector3 fromPosition, Vector3 fromForward, Vector3 toPosition) {
  Vector3 d = (toPosition - fromPosition).normalized();
  float a = Vector3::Angle(fromForward, d);
  Vector3 c = Vector3::Cross(fromForward, d);
  // Facing +z, a target towards +x gives c.y = 1 and a positive angle; one towards -x gives -1 and
  // a negative angle.
  return c.y < 0 ? -a : a;
}

float Tovo_3DUtility::LookAtAngleHorizontal(Vector3 fromPosition, Vector3 fromForward, Vector3 toPosition) {
  return LookAtAngle(HorizontalVector(fromPosition), HorizontalVector(fromForward), HorizontalVector(toPosition));
}
