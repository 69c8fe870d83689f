#pragma once
// The guns, and the one table of the fields and saved key that belong to each.
#include <array>
#include <cstdint>

enum class Weapons : int32_t {
  Null = 0,
  Deagle = 1,
  AK47 = 2,
  M4A1 = 3,
  MAC10 = 4,
  P90 = 5,
  AUG = 6,
  M95 = 7,
  Pistol = 8,
  Revolver = 9,
  Machinegun = 10,
  AssaultRifle = 11,
  Shotgun = 12,
};

struct GunInfo {
  Weapons weapon;
  int* heldFlag;        // a MyData gun-held flag
  int* ammo;            // a MyData reserve-ammunition field
  const char* ammoKey;  // preference key of the reserve; null: not saved (the Deagle)
};

// Deagle .. Shotgun, in the order of their numbers.
const std::array<GunInfo, 12>& GunTable();
// Null for Weapons::Null or a number outside the table.
const GunInfo* FindGun(Weapons w);
