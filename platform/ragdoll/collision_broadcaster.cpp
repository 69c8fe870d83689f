/*
 * Hands a hit to the puppet while the muscle index resolves there; otherwise pushes this object's
 * own body, ignoring `unpin`.
 */
#include "platform/ragdoll/collision_broadcaster.h"

#include "platform/ragdoll/ragdoll_controller.h"

namespace bb {

void CollisionBroadcaster::Hit(float unpin, Vector3 force, Vector3 point) {
  if (puppet && puppet->muscle(muscleIndex)) {
    puppet->Hit(muscleIndex, unpin, force, point);
    return;
  }
  if (auto* rb = GetComponent<Rigidbody>()) rb->AddForceAtPosition(force, point, ForceMode::Force);
}

}  // namespace bb
