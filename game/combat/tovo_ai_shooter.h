#pragma once
// The enemies' gun. Fire plays the shot sound, creates the projectiles at the
// spawn point (rolled at random, turned by up to the spread) and shows the
// muzzle flash. TryFire_b keeps to the firing rate; Fire does not. Clip events
// named "Fire" reach it when it sits next to an animator.
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"

class Tovo_AIShooter : public bb::Component {
 public:
  const bb::Template* ProjectileTemplate = nullptr;
  float ProjectileFiringRate = 0.3f;
  float ProjectileCount = 1;
  float ProjectileSpread = 0;  // degrees about the projectile's own vertical axis
  float m_NextAllowedFireTime = bb::Time::time;
  bb::Ref<bb::Transform> m_ProjectileSpawnPoint;
  const bb::Template* MuzzleFlashTemplate = nullptr;
  bb::Ref<bb::Transform> m_MuzzlePoint;
  bb::Ref<bb::GameObject> m_MuzzleFlash;
  bb::AudioClipPtr FireSound;

  void Fire();
  bool TryFire_b();
  bool IsCanFire_b() const;

  // The spawn point, turned to the shooter's own rotation first.
  bb::Transform* ProjectileSpawnPoint();
  // The flash, created on first use when there is a template and a spawn point.
  bb::GameObject* MuzzleFlash();

  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
};
