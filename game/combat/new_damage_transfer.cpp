/*
 * Passes a hit on to the target's NewEnemy with this part's bonus added: a hit of 10 with
 * addDamage 5 arrives as 15. A disabled part swallows the hit.
 */
#include "game/combat/new_damage_transfer.h"

#include "game/combat/new_enemy.h"

using namespace bb;

void NewDamageTransfer::DoDamage(int damage, CollisionBroadcaster* broadcaster, float unpin, float force,
                                 const Ray& myRay, const RaycastHit& myHit) {
  if (!enabled()) return;
  if (!TargetObject) {
    Debug::LogError("There is no TargeObject!");
    return;
  }
  if (auto* enemy = TargetObject->GetComponent<NewEnemy>())
    enemy->DoDamage(damage + addDamage, broadcaster, unpin, force, myRay, myHit);
}
