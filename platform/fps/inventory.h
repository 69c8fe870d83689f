#pragma once
// The player's inventory: guns (unit banks) under an id with a loaded
// magazine, and reserve units per ammunition type. While the component is
// disabled nothing is given or taken; counts stay readable.
#include <map>
#include <vector>

#include "platform/engine/core/engine.h"
#include "platform/fps/item_types.h"

namespace bb {

class Inventory : public Component {
 public:
  // A gun under `id`, its magazine loaded with `loadedUnits` (cut to capacity).
  // Refused when disabled or when that gun with that id is already held.
  bool TryGiveUnitBank(const UnitBankTypePtr& type, int loadedUnits, int id);
  bool TryRemoveUnitBank(const UnitBankTypePtr& type, int id);
  bool TryGiveUnits(const UnitTypePtr& type, int amount);
  bool TryRemoveUnits(const UnitTypePtr& type, int amount);
  int GetUnitCount(const UnitTypePtr& type) const;  // reserve units

  UnitBank* GetUnitBank(const UnitBankTypePtr& type, int id);
  const UnitBank* GetUnitBank(const UnitBankTypePtr& type, int id) const;
  bool HaveUnitBank(const UnitBankTypePtr& type, int id) const { return GetUnitBank(type, id) != nullptr; }
  const std::vector<UnitBank>& unitBanks() const { return banks_; }

  // One round out of the magazine; false when it is empty or the inventory disabled.
  bool TryUseUnit(UnitBank& bank);
  // Moves reserve units into the magazine up to its capacity; returns how many.
  int Refill(UnitBank& bank);

 private:
  std::vector<UnitBank> banks_;
  std::map<const UnitType*, int> units_;
};

}  // namespace bb
