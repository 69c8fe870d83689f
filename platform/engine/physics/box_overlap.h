#pragma once
// Whether two oriented boxes overlap (touching counts), by the separating-axis
// test: the triggers' answer for box pairs, which need no contact points.
#include "platform/engine/core/math.h"

namespace bb {

// Boxes by centre, rotation and half extents, all in world space.
bool BoxesOverlap(Vector3 centerA, Quaternion rotationA, Vector3 halfA, Vector3 centerB, Quaternion rotationB,
                  Vector3 halfB);

}  // namespace bb
