#pragma once
// What the game reads from the player and asks of it, in one place: the
// current weapon, its loaded rounds and the reserve of its ammunition, health;
// next weapon, reload, leaving the death state, allowing gameplay input.
#include "platform/engine/core/engine.h"

namespace bb {

class Inventory;
class PlayerDamageHandler;
class PlayerInput;
class WeaponHandler;

class PlayerEventHandler : public Component {
 public:
  int CurrentWeaponIndex() const;      // 0 when no gun is drawn
  int CurrentWeaponAmmoCount() const;  // rounds in its magazine
  int CurrentWeaponClipCount() const;  // reserve units of its ammunition type
  float Health() const;
  float MaxHealth() const;
  void SetHealth(float h);

  bool NextWeapon();
  bool StartReload();
  void StopDeath();
  void SetAllowGameplayInput(bool allow);
  bool isDead() const;

 private:
  WeaponHandler* weapons() const;
  Inventory* inventory() const;
  PlayerDamageHandler* damage() const;
  PlayerInput* input() const;
};

}  // namespace bb
