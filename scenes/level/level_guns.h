#pragma once
// The twelve guns of the player as framework weapons below the first-person
// camera, their gun and ammunition item types on the pick-up inventory, and
// the bullet pool records of the pool manager.
#include "game/state/weapons.h"

namespace bb {
class Transform;
class GameObject;
}  // namespace bb
class Tovo_PlayerInventory;
class MyPoolManager;

struct GunFeel {
  Weapons gun;
  const char* bullet;   // the projectile template
  float fireRate;       // seconds between shots
  float reloadSeconds;  // the reload clip's length
  float spread;         // degrees
  int projectiles;      // per shot
};
const GunFeel* FindGunFeel(Weapons gun);

// `zoomButton` shows while the sniper gun is drawn (may be null).
void BuildPlayerGuns(bb::Transform* camera, Tovo_PlayerInventory& pickUps, bb::GameObject* zoomButton);
// Points the bullet pool records at the bullet templates.
void SetBulletPoolRecords(MyPoolManager& pools);
// The framework sound names the guns use, with the clips behind them.
void RegisterGunSounds();
