#pragma once
// Fires the gun it sits on: one round from the magazine per shot, at most one
// shot per `projectileFiringRate` seconds, `projectileCount` projectiles per
// shot. Each projectile is a copy of the projectile template taken through the
// spawn hook at the fire pose, told its source ("SetSource"), scaled, spread,
// and only then launched ("OnMessage_CanFire").
#include <vector>

#include "platform/engine/core/engine.h"
#include "platform/fps/fps_hooks.h"

namespace bb {

class WeaponShooter : public Component {
 public:
  float projectileFiringRate = 0.3f;  // seconds between shots
  const Template* projectileTemplate = nullptr;
  int projectileCount = 1;
  float projectileSpread = 0;  // degrees, each axis
  float kickDegrees = 0;       // the view's upward kick per shot, recovering by itself
  float projectileScale = 1;
  // "SetSource" carries the weapon's root transform when set, else its own.
  bool projectileSourceIsRoot = true;
  SoundClip fireSound;
  SoundClip dryFireSound;
  const Template* shellTemplate = nullptr;
  float shellLifetime = 2;
  Ref<Transform> projectileSpawnPoint;  // "muzzle" below the gun, else the gun itself
  Ref<Transform> shellEjectPoint;       // "shell" below the gun, else the spawn point

  void Awake() override { Refresh(); }
  void OnEnable() override { Refresh(); }

  // Finds the spawn and eject points again (after the gun's model changes).
  void Refresh();
  bool TryFire();
  bool CanFireNow() const;

  Vector3 FirePosition() const;
  Quaternion FireRotation() const;
  int shotsFired() const { return shotsFired_; }
  // Game time of the last shot (negative before the first): the crosshair's bloom.
  double lastShotAt() const { return lastShotAt_; }

 private:
  void Launch(Vector3 position, Quaternion rotation);
  double nextShotAt_ = 0;
  int shotsFired_ = 0;
  double lastShotAt_ = -1e9;
};

// A descendant by exact name apart from case, active objects only; depth first.
Transform* FindChildByNameIgnoreCase(Transform* root, std::string_view name);

}  // namespace bb
