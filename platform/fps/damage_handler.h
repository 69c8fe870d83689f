#pragma once
// Health of an object that is not the player (targets, props). "Damage" takes
// the amount off; at 0 the handler sends "Die" to its own object (a respawner
// there schedules the return), spawns its death objects and, unless told not
// to, deactivates the object. Later hits are ignored until health is restored.
#include <vector>

#include "platform/engine/core/engine.h"

namespace bb {

class DamageHandler : public Component {
 public:
  float maxHealth = 100;
  float currentHealth = 100;
  bool deactivateOnDeath = true;
  std::vector<const Template*> deathSpawnObjects;  // created at the object's pose at death

  void Awake() override { currentHealth = maxHealth; }
  void OnMessage(std::string_view message, const MessageArg& arg) override;

  void Damage(float amount);
  void Die();
  bool isDead() const { return currentHealth <= 0; }
};

}  // namespace bb
