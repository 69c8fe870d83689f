#include "game/combat/player_hit.h"

#include "game/combat/combat_layers.h"
#include "game/combat/new_damage_transfer.h"
#include "game/combat/ragdoll_link.h"
#include "platform/engine/physics/collider.h"

using namespace bb;

void TryDamage(const RaycastHit& myHit, int damage, float unpin, float force, const Ray& myRay) {
  if (!myHit.collider) return;
  GameObject* struck = myHit.collider->gameObject();
  if (struck->layer == CombatLayers::Of("Ragdoll")) {
    Component* broadcaster = RagdollLink::BroadcasterOf(myHit.collider->attachedRigidbody());
    if (auto* transfer = struck->GetComponent<NewDamageTransfer>())
      transfer->DoDamage(damage, broadcaster, unpin, force, myRay, myHit);
    return;
  }
  struck->SendMessage("Damage", damage);
}
