/*
 * Turns the Die message into a delayed revival: a timer callback reactivates the object, then
 * copies maxHealth into currentHealth.
 */
#include "game/combat/tovo_respawner.h"

#include "platform/fps/damage_handler.h"
#include "platform/fps/messages.h"
#include "platform/fps/one_shot_timer.h"

using namespace bb;

void Tovo_Respawner::Start() { m_DamageHander = GetComponent<DamageHandler>(); }

void Tovo_Respawner::OnMessage(std::string_view message, const MessageArg&) {
  if (message == msg::Die) Die();
}

void Tovo_Respawner::Die() {
  // With DontRespawn no timer is started, so nothing here revives the object.
  if (respawnMode != RespawnMode::SamePosition) return;
  // The timer lives on the world, so it runs while this object is inactive.
  OneShotTimer::Get().In(
      Random::RangeFloat(MinRespawnTime, MaxRespawnTime),
      [self = Ref<Tovo_Respawner>(this)] {
        // The object can be gone when the timer fires, so the captured Ref is tested first.
        if (!self) return;
        self->gameObject()->SetActive(true);
        if (self->m_DamageHander) self->m_DamageHander->currentHealth = self->m_DamageHander->maxHealth;
      },
      this);
}
