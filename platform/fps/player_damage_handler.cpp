/*
 * Turns damage messages into lost health, a fading flash and head shake, and a single death.
 * OnMessage decodes the payload for Damage, which calls Die once health runs out; dead_ then
 * blocks further hits until Revive or StopDeath clears it. Update only decays the two view values.
 */
#include "platform/fps/player_damage_handler.h"

#include <cmath>

#include "platform/fps/damage_info.h"
#include "platform/fps/inventory.h"
#include "platform/fps/messages.h"
#include "platform/fps/player_input.h"

namespace bb {

void PlayerDamageHandler::OnMessage(std::string_view message, const MessageArg& arg) {
  if (message != msg::Damage) return;
  float amount = 0;
  bool record = false;
  if (ReadDamage(arg, amount, record)) Damage(amount, record);
}

void PlayerDamageHandler::Damage(float amount, bool isRecord) {
  if (!enabled() || !gameObject()->activeInHierarchy() || dead_) return;
  // An amount of 20 gives bounds 15 and 24. An amount of 3 gives -2 and 7, so a weak hit can roll
  // below zero and raise health, which the min below caps at maxHealth.
  int lo = static_cast<int>(std::trunc(amount - 5));
  int hi = static_cast<int>(std::trunc(amount + 5)) - 1;
  int taken = Random::RangeInt(lo, hi);
  currentHealth = std::min(maxHealth, currentHealth - static_cast<float>(taken));
  flash_ = 1;
  shake_ = headShakeStrength;
  // Die comes before the hook so that a fatal hit reports exactly 0 and not a negative health.
  if (currentHealth <= 0) Die();
  if (onAfterHit) onAfterHit(currentHealth);
  if (!dead_) FpsPlaySound(PickSound(painSounds), isRecord ? recordPainSoundDelay : painSoundDelay);
}

void PlayerDamageHandler::Die() {
  if (dead_) return;
  dead_ = true;
  currentHealth = 0;
  FpsPlaySound(PickSound(deathSounds));
  if (auto* input = GetComponent<PlayerInput>()) input->allowGameplayInput = false;
  if (auto* inv = GetComponent<Inventory>()) inv->SetEnabled(false);
  PlayerDied.Raise();
}

void PlayerDamageHandler::Revive() {
  currentHealth = maxHealth;
  dead_ = false;
  flash_ = 0;
  if (auto* input = GetComponent<PlayerInput>()) input->allowGameplayInput = true;
  if (auto* inv = GetComponent<Inventory>()) inv->SetEnabled(true);
}

void PlayerDamageHandler::SetHealth(float h) { currentHealth = std::clamp(h, 0.0f, maxHealth); }

void PlayerDamageHandler::Update() {
  float dt = Time::deltaTime;
  if (flash_ > 0) flash_ = std::max(0.0f, flash_ - dt / std::max(0.01f, flashDuration));
  // The rate scales with the strength, so a shake of strength 1 or 2 lasts the same quarter of a
  // second.
  if (shake_ > 0) shake_ = std::max(0.0f, shake_ - dt * 4 * std::max(0.01f, headShakeStrength));
}

}  // namespace bb
