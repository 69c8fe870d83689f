/*
 * Forwards scene queries to the current world's PhysicsWorld. Without one, rays hit nothing,
 * overlaps return an empty list and a sync does nothing. The other Raycast overloads and both
 * Linecasts end in the first Raycast, so the rules for what counts as a hit live in PhysicsWorld.
 */
#include "platform/engine/physics/physics.h"

#include "platform/engine/physics/physics_world.h"

namespace bb {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace Physics {

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  auto* pw = PhysicsWorld::Find();
  return pw && pw->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, int layerMask) {
  Vector3 d = to - from;
  float len = d.magnitude();
  // Points this close give no reliable direction to divide out, so they count as a miss.
  if (len < 1e-6f) return false;
  // The length is the reach, so the ray stops at `to`: x from 1 to 5 gives direction 1 and reach
  // 4.
  return Raycast(from, d / len, hit, len, layerMask);
}

bool Linecast(Vector3 from, Vector3 to, int layerMask) {
  RaycastHit hit;
  return Linecast(from, to, hit, layerMask);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, bool includeTriggers) {
  auto* pw = PhysicsWorld::Find();
  return pw ? pw->OverlapSphere(center, radius, layerMask, includeTriggers) : std::vector<Collider*>{};
}

void SyncTransforms() {
  if (auto* pw = PhysicsWorld::Find()) pw->SyncTransforms();
}

}  // namespace Physics
}  // namespace bb
