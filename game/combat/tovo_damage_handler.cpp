/*
 * Takes damage off an object's health and carries it through death, removal and a possible return.
 * Damage and HeadShot both end in OnDie, which tells the object's other components and then starts
 * the removal and respawn timers its modes ask for. The two timers run independently, and removed_
 * and respawnWaiting_ settle which came first. OnEnable resets all of this state, so a return is
 * simply a reactivation.
 */
#include "game/combat/tovo_damage_handler.h"

#include "game/combat/combat_random.h"
#include "game/state/my_data.h"
#include "game/util/sound_manager.h"
#include "game/util/tovo_utility.h"
#include "platform/engine/physics/collider.h"
#include "platform/fps/messages.h"

using namespace bb;

void Tovo_DamageHandler::OnEnable() {
  currentHealth = maxHealth;
  removed_ = false;
  respawnWaiting_ = false;
  // A dead skeleton switched its colliders off; a new life needs them again.
  for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
}

void Tovo_DamageHandler::OnMessage(std::string_view message, const MessageArg& arg) {
  if (message != msg::Damage) return;
  if (const int* i = ArgInt(arg))
    Damage(*i);
  else if (const float* f = ArgFloat(arg))
    Damage(static_cast<int>(*f));
}

void Tovo_DamageHandler::Damage(int damage) {
  // The health test keeps a second hit on a dying object from running OnDie again.
  if (!enabled() || currentHealth <= 0 || !gameObject()->activeSelf()) return;
  if (!MyData::hasFirstBlood) {
    MyData::hasFirstBlood = true;
    SendMessage(msg::FirstBloodMessage);
  }
  currentHealth -= RandomisedDamage(damage);
  if (currentHealth > 0) {
    SendMessage(msg::DoDamageMessage);
    if (!damageSounds.empty()) SoundManager::PlaySound(RandomClip(damageSounds));
    return;
  }
  currentHealth = 0;
  if (!deathSounds.empty()) SoundManager::PlaySound(RandomClip(deathSounds), transform());
  if (enemyDownSound) SoundManager::PlaySound(enemyDownSound);
  OnDie();
}

void Tovo_DamageHandler::HeadShot(int damage) {
  if (currentHealth <= 0) return;
  currentHealth -= damage;
  if (currentHealth > 0) {
    SendMessage(msg::DoDamageMessage);
    return;
  }
  currentHealth = 0;
  if (!headShotSounds.empty()) SoundManager::PlaySound(RandomClip(headShotSounds), transform());
  if (headShotVoice) SoundManager::PlaySound(headShotVoice);
  OnDie();
}

void Tovo_DamageHandler::OnQuitLevel() { Tovo_Utility::Destroy(gameObject()); }

void Tovo_DamageHandler::OnDie() {
  currentHealth = 0;
  // Sent before any removal, so the behaviour code can react while the object is still active.
  SendMessage(msg::DoDieMessage);
  auto& timers = OneShotTimer::Get();
  // The timers call back later, when the object may be gone, so they hold a Ref and test it first.
  Ref<Tovo_DamageHandler> self(this);
  switch (myDestroyMode) {
    case DestroyMode::DestroyNow: DestroyObj(); break;
    case DestroyMode::DelayDestroy:
      timers.In(
          Random::RangeFloat(minDestroyDelay, maxDestroyDelay),
          [self] {
            if (self) self->DestroyObj();
          },
          gameObject());
      break;
    // Returns before the respawn timer, so this mode does not come back even with SamePosition.
    case DestroyMode::DestroyWhenGameOver: return;
  }
  // Counted from death, not from removal: with removal after 3 s and respawn after 2 s, the object
  // waits and returns at 3 s.
  if (myRespawnMode == RespawnMode::SamePosition)
    timers.In(
        Random::RangeFloat(minRespawnTime, maxRespawnTime),
        [self] {
          if (self) self->Respawn();
        },
        gameObject());
}

void Tovo_DamageHandler::DestroyObj() {
  Transform* t = transform();
  for (const Template* spawn : deathSpawnObjects)
    if (spawn) Tovo_Utility::Instantiate(spawn, t->position(), t->rotation(), nullptr);
  if (myRespawnMode == RespawnMode::DontRespawn) {
    Tovo_Utility::Destroy(gameObject());
    return;
  }
  // Must be set before Respawn is called, which otherwise takes the object for one still awaiting
  // removal.
  removed_ = true;
  gameObject()->SetActive(false);
  // The respawn delay ran out before the removal: come back now, or the object would stay away.
  if (respawnWaiting_) Respawn();
}

void Tovo_DamageHandler::Respawn() {
  // Dead but still in place: only note that the delay is over and let DestroyObj finish the
  // return.
  if (!removed_ && currentHealth <= 0 && gameObject()->activeSelf()) {
    respawnWaiting_ = true;
    return;
  }
  gameObject()->SetActive(true);
}
