#pragma once
// The player's weapons: every Weapon below the player, the current one (a
// 1-based index, 0 for none), switching, and the pause of attacks after a
// reload starts. Reads fire, reload and next-weapon from the PlayerInput on
// the same object.
#include <vector>

#include "platform/engine/core/engine.h"

namespace bb {

class Weapon;

class WeaponHandler : public Component {
 public:
  float reloadAttackSleepDuration = 0.5f;  // seconds without attacks after a reload starts

  void Awake() override;
  void Update() override;

  const std::vector<Ref<Weapon>>& weapons() const { return weapons_; }
  int currentWeaponIndex() const { return current_; }
  Weapon* CurrentWeapon() const;

  // Draws weapon `index` (1-based; 0 puts every weapon away). A gun not held is refused.
  bool SetWeapon(int index);
  // The next held gun after the current one, wrapping; stays when none other is held.
  bool NextWeapon();
  bool StartReload();
  // Fires the current weapon when it may; true when a shot left.
  bool TryFire();

  void BlockAttack(float seconds);
  bool AttackBlocked() const { return Time::timeD < blockedUntil_; }
  // Finds weapons added below the player after it woke.
  void Refresh();

 private:
  std::vector<Ref<Weapon>> weapons_;
  int current_ = 0;
  double blockedUntil_ = 0;
};

}  // namespace bb
