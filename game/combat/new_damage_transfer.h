#pragma once
// On each body part of the ragdoll skeleton: hands a hit to the skeleton's
// NewEnemy with this part's extra damage (more for the head). `broadcaster`
// is the ragdoll controller's collision broadcaster of the part, or null.
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/ragdoll/collision_broadcaster.h"

class NewDamageTransfer : public bb::Component {
 public:
  bb::Ref<bb::GameObject> TargetObject;
  int addDamage = 0;

  void DoDamage(int damage, bb::CollisionBroadcaster* broadcaster, float unpin, float force, const bb::Ray& myRay,
                const bb::RaycastHit& myHit);
};
