/*
 * Turns one player hit into damage and a feedback event. The struck object's layer chooses the
 * route: ragdoll parts go through their NewDamageTransfer, the rest get a message. Both routes
 * read whether the target was alive before the damage and its health after it, so a kill is raised
 * once and a hit on a dead target raises nothing.
 */
#include "game/combat/player_hit.h"

#include "game/combat/combat_feedback.h"
#include "game/combat/combat_layers.h"
#include "game/combat/new_damage_transfer.h"
#include "game/combat/new_enemy.h"
#include "game/combat/tovo_damage_handler.h"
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
    auto* transfer = struck->GetComponent<NewDamageTransfer>();
    if (!transfer) return;
    NewEnemy* enemy = transfer->TargetObject ? transfer->TargetObject->GetComponent<NewEnemy>() : nullptr;
    const bool wasAlive = enemy && enemy->currentHealth > 0 && transfer->enabled();
    transfer->DoDamage(damage, broadcaster, unpin, force, myRay, myHit);
    // Kill is tested first, so a fatal hit on a part with addDamage above 0 reports Kill, not
    // Head.
    if (wasAlive)
      CombatFeedback::PlayerHit.Raise(enemy->currentHealth <= 0 ? HitKind::Kill
                                      : transfer->addDamage > 0 ? HitKind::Head
                                                                : HitKind::Body);
    return;
  }
  // The walking skeleton and the spider keep their health on their damage component.
  auto* handler = struck->GetComponent<Tovo_DamageHandler>();
  const bool wasAlive = handler && handler->currentHealth > 0;
  // Sent even without a handler; only the feedback needs one.
  struck->SendMessage(msg::Damage, damage);
  if (wasAlive) CombatFeedback::PlayerHit.Raise(handler->currentHealth <= 0 ? HitKind::Kill : HitKind::Body);
}
