/*
 * Runs one physics test along the forward direction; from the origin facing +z with range 3, the
 * Lincast form ends at (0, 0, 3).
 */
#include "game/combat/melee_scan.h"

#include "platform/engine/physics/physics.h"

using namespace bb;

bool MeleeScan(const Transform* from, MeleeHitScanType type, float range, int layerMask, Ray& myRay,
               RaycastHit& myHit) {
  Vector3 pos = from->position();
  Vector3 fwd = from->forward();
  myRay = Ray(pos, fwd);
  if (type == MeleeHitScanType::Lincast) return Physics::Linecast(pos, pos + fwd * range, myHit, layerMask);
  return Physics::Raycast(pos, fwd, myHit, range, layerMask);
}
