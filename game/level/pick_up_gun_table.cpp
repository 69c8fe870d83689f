/*
 * Holds one fixed row per gun and finds a row by the gun's number. The whole table and the single
 * lookup read the same array, so pointers to its rows stay valid while the program runs.
 */
#include "game/level/pick_up_gun_table.h"

#include <cstddef>

namespace {
using P = MyPoolManager;
}

const std::array<PickUpGun, 12>& PickUpGunTable() {
  // Built on the first call. Each triple amount is three times the normal one; the rewarded amount
  // equals the triple except for the M95, Pistol, Revolver and Shotgun, where it is higher (Pistol
  // 57 against 60). Pistol, Revolver and AssaultRifle share the pool records of Deagle, AK47 and
  // M4A1.
  static const std::array<PickUpGun, 12> table{{
      // gun                 name            log                 mag norm  3x  rwd  free     rewarded  pool
      {Weapons::Deagle, "Deagle", "has get deagle", 12, 12, 36, 36, "+ 12", "+ 36", &P::playerBullet_Deagle},
      {Weapons::AK47, "AK47", "has get ak47", 30, 30, 90, 90, "+ 30", "+ 90", &P::playerBullet_AK47},
      {Weapons::M4A1, "M4A1", "has get m4a1", 30, 30, 90, 90, "+ 30", "+ 90", &P::playerBullet_M4A1},
      {Weapons::MAC10, "MAC10", "has get mac10", 30, 30, 90, 90, "+ 30", "+ 90", &P::playerBullet_MAC10},
      {Weapons::P90, "P90", "has get p90", 50, 50, 150, 150, "+ 50", "+ 150", &P::playerBullet_P90},
      {Weapons::AUG, "AUG", "has get aug", 30, 30, 90, 90, "+ 30", "+ 90", &P::playerBullet_AUG},
      {Weapons::M95, "M95", "has get m95", 5, 5, 15, 20, "+ 6", "+ 20", nullptr},
      {Weapons::Pistol, "Pistol", "has get Pistol", 19, 19, 57, 60, "+ 20", "+ 60", &P::playerBullet_Deagle},
      {Weapons::Revolver, "Revolver", "has get Revolver", 6, 6, 18, 20, "+ 6", "+ 20", &P::playerBullet_AK47},
      {Weapons::Machinegun, "Machinegun", "has get Machinegun", 50, 50, 150, 150, "+ 50", "+ 150",
       &P::playerBullet_Mechinegun},
      {Weapons::AssaultRifle, "AssaultRifle", "has get Rifle", 30, 30, 90, 90, "+ 30", "+ 90", &P::playerBullet_M4A1},
      {Weapons::Shotgun, "Shotgun", "has get Shotgun", 6, 6, 18, 20, "+ 6", "+ 20", &P::playerBullet_Shotgun},
  }};
  return table;
}

const PickUpGun* FindPickUpGun(Weapons w) {
  const int n = static_cast<int>(w);
  // Gun numbers start at 1 and rows at 0, so number 12 reads row 11. A new gun needs this bound
  // and the array size raised together.
  if (n < 1 || n > 12) return nullptr;
  return &PickUpGunTable()[static_cast<std::size_t>(n - 1)];
}
