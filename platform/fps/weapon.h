#pragma once
// One gun of the player. Its object is active only while it is the current
// weapon, so the enable and disable handlers of the gun's components run on
// every switch. The gun is held when the inventory has its unit bank.
#include "platform/engine/core/engine.h"
#include "platform/fps/item_types.h"

namespace bb {

class Inventory;
class WeaponHandler;

class Weapon : public Component {
 public:
  UnitBankTypePtr itemType;  // unset: a weapon that needs no ammunition
  int itemId = 0;

  // The handler on the player (an ancestor) and its inventory.
  WeaponHandler* handler() const;
  Inventory* inventory() const;
  // The magazine of this gun in the inventory; null when not held.
  UnitBank* bank() const;
  bool IsHeld() const;
};

}  // namespace bb
