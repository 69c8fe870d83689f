#pragma once
// Scene queries on the current world's physics. Queries see colliders created
// or moved earlier in the same frame; they return the closest non-trigger hit
// and skip disabled colliders and inactive objects.
#include <vector>

#include "platform/engine/physics/character_controller.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/joint.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/engine/physics/rigidbody.h"

namespace bb {

namespace Physics {
inline Vector3 gravity{0, -9.81f, 0};

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             int layerMask = LayerMask::Everything);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
             int layerMask = LayerMask::Everything);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
             int layerMask = LayerMask::Everything);
bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, int layerMask = LayerMask::Everything);
bool Linecast(Vector3 from, Vector3 to, int layerMask = LayerMask::Everything);
// Colliders touching the sphere; triggers only when asked.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::Everything,
                                     bool includeTriggers = false);
// Brings every collider and body up to date with its transform (queries do this themselves).
void SyncTransforms();
}  // namespace Physics

}  // namespace bb
