#include "game/combat/player_hit.h"

#include "game/combat/combat_layers.h"
#include "game/combat/new_damage_transfer.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/fps/messages.h"

using namespace bb;

void TryDamage(const RaycastHit& myHit, int damage, float unpin, float force, const Ray& myRay) {
  if (!myHit.collider) return;
  GameObject* struck = myHit.collider->gameObject();
  if (struck->layer == CombatLayers::Of("Ragdoll")) {
    Rigidbody* body = myHit.collider->attachedRigidbody();
    CollisionBroadcaster* broadcaster = body ? body->GetComponent<CollisionBroadcaster>() : nullptr;
    if (auto* transfer = struck->GetComponent<NewDamageTransfer>())
      transfer->DoDamage(damage, broadcaster, unpin, force, myRay, myHit);
    return;
  }
  struck->SendMessage(msg::Damage, damage);
}
