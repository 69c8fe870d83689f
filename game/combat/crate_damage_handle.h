#pragma once
// A crate's health. "Damage" takes a randomised amount off; a surviving crate
// tells its object "DoDamageMessage", a broken one "DoDieMessage", leaves its
// broken pieces and goes back to the pool.
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"

class CrateDamageHandle : public bb::Component {
 public:
  int maxHealth = 100;
  int currentHealth = 100;
  std::vector<const bb::Template*> deathSpawnObjects;
  std::vector<bb::AudioClipPtr> deathSounds;
  std::vector<bb::AudioClipPtr> damageSounds;

  void OnEnable() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
  void Damage(int damage);
};
