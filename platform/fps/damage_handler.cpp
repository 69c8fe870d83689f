/*
 * Takes damage amounts out of "Damage" messages, lowers health by them and, when it runs out,
 * handles the death of the object.
 */
#include "platform/fps/damage_handler.h"

#include "platform/fps/damage_info.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/messages.h"

namespace bb {

void DamageHandler::OnMessage(std::string_view message, const MessageArg& arg) {
  if (message != msg::Damage) return;
  float amount = 0;
  bool record = false;
  if (ReadDamage(arg, amount, record)) Damage(amount);
}

void DamageHandler::Damage(float amount) {
  if (!enabled() || !gameObject()->activeInHierarchy() || isDead()) return;
  currentHealth -= amount;
  // A negative amount heals, so the cap is needed: at 90 of 100, an amount of -20 ends at 100, not
  // 110.
  if (currentHealth > maxHealth) currentHealth = maxHealth;
  if (currentHealth <= 0) Die();
}

void DamageHandler::Die() {
  currentHealth = 0;
  gameObject()->SendMessage(msg::Die);
  for (const Template* t : deathSpawnObjects)
    if (t) FpsSpawn(t, transform()->position(), transform()->rotation());
  if (deactivateOnDeath) gameObject()->SetActive(false);
}

}  // namespace bb
