#pragma once
// The twelve guns as the offers and the pick-up inventory see them: display
// name, magazine when given, the amounts an ammunition grant adds, the labels
// the ammunition offer shows (they differ from the grants for the M95 and the
// Pistol, as players have always seen them) and the bullet pool record.
#include <array>
#include <string>

#include "game/state/weapons.h"
#include "game/util/my_pool_manager.h"

struct PickUpGun {
  Weapons weapon;
  const char* name;      // display name, also the one in the grant tip
  const char* givenLog;  // logged when the gun is first given
  int magazine;
  int normalAmount;
  int tripleAmount;    // GameData::shouldGet3XBullet
  int rewardedAmount;  // GameData::isRwdGetBullet
  const char* freeLabel;
  const char* rewardedLabel;
  // The pool record created when the gun is given; null: no pool (the M95).
  MyPoolManager::MyPreloadTemplate MyPoolManager::*bulletPool;
};

// Deagle .. Shotgun, in the order of their numbers.
const std::array<PickUpGun, 12>& PickUpGunTable();
// Null for Weapons::Null or a number outside the table.
const PickUpGun* FindPickUpGun(Weapons w);
