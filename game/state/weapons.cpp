/*
 * Ties each gun to its held flag, its reserve field and its saved key in one table, so that code
 * can loop over the guns or look one up without naming the fields. A gun's row sits at its number
 * minus one, and the lookup relies on that order. The rows point at the static MyData fields
 * themselves, so a write through a row is seen by whatever reads the field.
 */
#include "game/state/weapons.h"

#include <cstddef>

#include "game/state/my_data.h"

const std::array<GunInfo, 12>& GunTable() {
  static const std::array<GunInfo, 12> table{{
      {Weapons::Deagle, &MyData::has_Deagle_Count, &MyData::has_DeagelBullet_Count, nullptr},
      {Weapons::AK47, &MyData::has_AK47_Count, &MyData::has_AK47Bullet_Count, "has_AK47Bullet_Count"},
      {Weapons::M4A1, &MyData::has_M4A1_Count, &MyData::has_M4A1Bullet_Count, "has_M4A1Bullet_Count"},
      {Weapons::MAC10, &MyData::has_MAC10_Count, &MyData::has_MAC10Bullet_Count, "has_MAC10Bullet_Count"},
      {Weapons::P90, &MyData::has_P90_Count, &MyData::has_P90Bullet_Count, "has_P90Bullet_Count"},
      {Weapons::AUG, &MyData::has_AUG_Count, &MyData::has_AUGBullet_Count, "has_AUGBullet_Count"},
      // The M95's reserve has always been saved under the Barrett's name.
      {Weapons::M95, &MyData::has_M95_Count, &MyData::has_M95Bullet_Count, "has_BarrettBullet_Count"},
      {Weapons::Pistol, &MyData::hasPistolCount, &MyData::hasPistolBulletCount, "hasPistolBulletCount"},
      {Weapons::Revolver, &MyData::hasRevolverCount, &MyData::hasRevolverBulletCount, "hasRevolverBulletCount"},
      {Weapons::Machinegun, &MyData::hasMachinegunCount, &MyData::hasMachinegunBulletCount, "hasMachinegunBulletCount"},
      {Weapons::AssaultRifle, &MyData::hasAssaultRifleCount, &MyData::hasRifleBulletCount, "hasRifleBulletCount"},
      {Weapons::Shotgun, &MyData::hasShotgunCount, &MyData::hasShotgunBulletCount, "hasShotgunBulletCount"},
  }};
  return table;
}

const GunInfo* FindGun(Weapons w) {
  int n = static_cast<int>(w);
  // Keeps Null (0) from indexing row -1. The last gun, Shotgun (12), gives row 11; a longer table
  // needs this bound raised too.
  if (n < 1 || n > 12) return nullptr;
  return &GunTable()[static_cast<std::size_t>(n - 1)];
}
