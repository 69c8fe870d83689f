/*
 * Start books up to two independent timers, one to destroy the object and one to play its sound;
 * the sound is booked even when delayDestroy_b is off.
 */
#include "game/util/tovo_delay_destroy.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/random.h"
#include "platform/engine/core/world.h"
#include "platform/fps/one_shot_timer.h"

using namespace bb;

void Tovo_DelayDestroy::Start() {
  // The callbacks hold a handle and test it, since the component may be gone when a timer fires.
  // If the destruction comes first, the sound is not played.
  Ref<Tovo_DelayDestroy> self = this;
  if (delayDestroy_b) {
    float delay = Random::RangeFloat(MinDestroyDelay, MaxDestroyDelay);
    OneShotTimer::Get().In(
        delay,
        [self] {
          if (self) self->DestroyObj();
        },
        gameObject());
  }
  OneShotTimer::Get().In(
      PlaySoundDelay,
      [self] {
        if (self) self->PlaySound();
      },
      gameObject());
}

void Tovo_DelayDestroy::DestroyObj() { bb::Destroy(gameObject()); }

void Tovo_DelayDestroy::PlaySound() {
  if (deathSound) SoundManager::PlaySound(deathSound, transform());
}

SoundManager* Tovo_DelayDestroy::Tovo_SoundManager() {
  if (!tovo_SoundManager)
    if (GameObject* go = GameObject::FindWithTag("Tovo_SoundManager"))
      tovo_SoundManager = go->GetComponent<SoundManager>();
  return tovo_SoundManager.get();
}
