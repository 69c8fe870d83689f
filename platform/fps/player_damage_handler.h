#pragma once
// The player's health. "Damage" (a whole number, a float or a DamageInfo) is
// randomised to a whole number from trunc(d - 5) to trunc(d + 5) - 1, taken
// off, flashes the screen and shakes the head; the after-hit hook then runs
// (the game's low-health calls) and a pain sound follows 0.3 s later (0.4 s for
// a damage record). At 0 the player dies once: a death sound, gameplay input
// and the inventory switched off, and the static PlayerDied event.
#include <functional>
#include <vector>

#include "platform/engine/core/engine.h"
#include "platform/fps/fps_hooks.h"

namespace bb {

class PlayerDamageHandler : public Component {
 public:
  float maxHealth = 100;
  float currentHealth = 100;
  std::vector<SoundClip> painSounds;
  std::vector<SoundClip> deathSounds;
  float painSoundDelay = 0.3f;
  float recordPainSoundDelay = 0.4f;
  float flashDuration = 0.5f;
  float headShakeStrength = 1;
  // After each hit that was taken, with the health left.
  std::function<void(float health)> onAfterHit;

  // Raised once per death of any player.
  static inline Event<> PlayerDied;

  void Awake() override { currentHealth = maxHealth; }
  void Update() override;
  void OnMessage(std::string_view message, const MessageArg& arg) override;

  void Damage(float amount, bool isRecord = false);
  void Die();
  // Leaves the death state without touching health.
  void StopDeath() { dead_ = false; }
  // Full health, out of the death state, input and inventory back on.
  void Revive();
  void SetHealth(float h);
  bool isDead() const { return dead_; }

  // Read by the view: 1 right after a hit, fading to 0.
  float damageFlash() const { return flash_; }
  // Read by the controller: head shake amount, decaying.
  float headShake() const { return shake_; }

 private:
  bool dead_ = false;
  float flash_ = 0;
  float shake_ = 0;
};

}  // namespace bb
