/*
 * Looks for an axis on which the projections of the two boxes leave a gap, trying A's three axes,
 * B's three and the nine edge cross products. The first gap settles it as no overlap. Working in
 * A's frame lets the matrix r serve all three groups.
 */
#include "platform/engine/physics/box_overlap.h"

#include <cmath>

namespace bb {

bool BoxesOverlap(Vector3 centerA, Quaternion rotationA, Vector3 halfA, Vector3 centerB, Quaternion rotationB,
                  Vector3 halfB) {
  const Vector3 ua[3] = {rotationA * Vector3::right(), rotationA * Vector3::up(), rotationA * Vector3::forward()};
  const Vector3 ub[3] = {rotationB * Vector3::right(), rotationB * Vector3::up(), rotationB * Vector3::forward()};
  const float ea[3] = {halfA.x, halfA.y, halfA.z}, eb[3] = {halfB.x, halfB.y, halfB.z};
  // B's axes in A's frame; the small term keeps near-parallel edge axes from
  // reporting a gap that rounding made up.
  constexpr float kEps = 1e-6f;
  float r[3][3], ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(ua[i], ub[j]);
      ar[i][j] = std::fabs(r[i][j]) + kEps;
    }
  const Vector3 d = centerB - centerA;
  const float t[3] = {Vector3::Dot(d, ua[0]), Vector3::Dot(d, ua[1]), Vector3::Dot(d, ua[2])};
  // For unrotated boxes with half extents of 1, centres 2 apart still overlap and centres 2.1
  // apart do not.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tb) > ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j]) return false;
  }
  // The nine cross products of an edge of each.
  for (int i = 0; i < 3; ++i) {
    // The cross product with A's axis i has no component along that axis, so A's other two extents
    // alone count; the same holds for B and j.
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
      float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      float dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (dist > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace bb
