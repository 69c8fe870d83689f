/*
 * Finds a gun's magazine by going up from its parent to the WeaponHandler, across to the Inventory
 * beside it and on to the matching bank, with null wherever a link is absent.
 */
#include "platform/fps/weapon.h"

#include "platform/fps/inventory.h"
#include "platform/fps/weapon_handler.h"

namespace bb {

WeaponHandler* Weapon::handler() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponentInParent<WeaponHandler>() : nullptr;
}

Inventory* Weapon::inventory() const {
  auto* h = handler();
  return h ? h->GetComponent<Inventory>() : nullptr;
}

UnitBank* Weapon::bank() const {
  auto* inv = inventory();
  return inv && itemType ? inv->GetUnitBank(itemType, itemId) : nullptr;
}

bool Weapon::IsHeld() const {
  if (!itemType) return true;
  return bank() != nullptr;
}

}  // namespace bb
