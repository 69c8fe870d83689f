/*
 * Keeps the held guns in a list and the reserve ammunition in a map keyed by the address of the
 * unit type. Each gun carries its own magazine count: TryUseUnit takes from it, and Refill moves
 * units from the map into it. Every change is refused while the component is disabled, but the
 * lookups still answer.
 */
#include "platform/fps/inventory.h"

#include <algorithm>
#include <climits>

namespace bb {

bool Inventory::TryGiveUnitBank(const UnitBankTypePtr& type, int loadedUnits, int id) {
  if (!enabled() || !type) return false;
  if (HaveUnitBank(type, id)) return false;
  int count = std::max(0, loadedUnits);
  if (type->capacity > 0) count = std::min(count, type->capacity);
  // Growing the vector can move its elements, so a pointer from an earlier GetUnitBank must not be
  // kept across this call.
  banks_.push_back({type, id, count});
  return true;
}

bool Inventory::TryRemoveUnitBank(const UnitBankTypePtr& type, int id) {
  if (!enabled()) return false;
  auto n = std::erase_if(banks_, [&](const UnitBank& b) { return b.type == type && b.id == id; });
  return n > 0;
}

bool Inventory::TryGiveUnits(const UnitTypePtr& type, int amount) {
  if (!enabled() || !type || amount <= 0) return false;
  int& have = units_[type.get()];
  // Compares with the headroom left instead of adding first, so the sum cannot overflow; the
  // reserve stops at INT_MAX.
  have = amount > INT_MAX - have ? INT_MAX : have + amount;
  return true;
}

bool Inventory::TryRemoveUnits(const UnitTypePtr& type, int amount) {
  if (!enabled() || !type || amount <= 0) return false;
  auto it = units_.find(type.get());
  // All or nothing: asking for 10 with 7 in reserve fails and leaves the 7.
  if (it == units_.end() || it->second < amount) return false;
  it->second -= amount;
  return true;
}

int Inventory::GetUnitCount(const UnitTypePtr& type) const {
  if (!type) return 0;
  auto it = units_.find(type.get());
  return it == units_.end() ? 0 : it->second;
}

UnitBank* Inventory::GetUnitBank(const UnitBankTypePtr& type, int id) {
  for (auto& b : banks_)
    if (b.type == type && b.id == id) return &b;
  return nullptr;
}

const UnitBank* Inventory::GetUnitBank(const UnitBankTypePtr& type, int id) const {
  for (auto& b : banks_)
    if (b.type == type && b.id == id) return &b;
  return nullptr;
}

bool Inventory::TryUseUnit(UnitBank& bank) {
  if (!enabled() || bank.count <= 0) return false;
  --bank.count;
  return true;
}

int Inventory::Refill(UnitBank& bank) {
  if (!enabled() || !bank.type || !bank.type->unitType) return 0;
  int& reserve = units_[bank.type->unitType.get()];
  // With capacity 30, 12 loaded and 10 in reserve, room is 18 and 10 units move. Without a
  // capacity the whole reserve goes in.
  int room = bank.type->capacity > 0 ? bank.type->capacity - bank.count : reserve;
  int moved = std::clamp(std::min(room, reserve), 0, reserve);
  bank.count += moved;
  reserve -= moved;
  return moved;
}

}  // namespace bb
