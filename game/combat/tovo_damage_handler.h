#pragma once
// Health of skeletons, spiders and other destructibles. Every "Damage" is
// randomised (damage - 5 to damage + 4); head shots are exact. At 0 the object
// is removed, delayed or kept as its modes say, and may come back at the same
// place with full health.
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"
#include "platform/fps/one_shot_timer.h"

class Tovo_DamageHandler : public bb::Component {
 public:
  enum class DestroyMode : int32_t { DestroyNow = 0, DelayDestroy = 1, DestroyWhenGameOver = 2 };
  enum class RespawnMode : int32_t { SamePosition = 0, DontRespawn = 1 };

  int maxHealth = 100;
  int currentHealth = 100;
  DestroyMode myDestroyMode = DestroyMode::DelayDestroy;
  float minDestroyDelay = 0;
  float maxDestroyDelay = 0;
  std::vector<const bb::Template*> deathSpawnObjects;
  RespawnMode myRespawnMode = RespawnMode::DontRespawn;
  float minRespawnTime = 0;
  float maxRespawnTime = 0;
  std::vector<bb::AudioClipPtr> deathSounds;
  std::vector<bb::AudioClipPtr> damageSounds;
  std::vector<bb::AudioClipPtr> headShotSounds;
  bb::AudioClipPtr headShotVoice;
  bb::AudioClipPtr enemyDownSound;

  void OnEnable() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;

  void Damage(int damage);
  void HeadShot(int damage);
  // Leaving the level: the object goes back to the pool (or is destroyed).
  void OnQuitLevel();

  bool isDead() const { return currentHealth <= 0; }

 private:
  void OnDie();
  void DestroyObj();
  void Respawn();

  bool removed_ = false;         // deactivated at death and not yet back
  bool respawnWaiting_ = false;  // respawn delay over before the removal
};
