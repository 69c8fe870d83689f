#pragma once
// The player's pick-up inventory, on the player object. Crates and the level
// reach it for ammunition grants; its full behaviour comes with the pick-up work.
#include "platform/engine/core/engine.h"

class Tovo_PlayerInventory : public bb::Component {
 public:
  // Grants the normal amount of ammunition of a random gun the player holds.
  virtual void RandomGetBullet();

  int randomGetBulletCalls = 0;  // read by tests
};
