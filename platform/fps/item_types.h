#pragma once
// Item types of the player's inventory: ammunition units and unit banks (a gun
// with a magazine that holds units of one ammunition type). The scene owns the
// type records; the inventory compares them by identity.
#include <memory>
#include <string>

namespace bb {

struct UnitType {
  std::string name;
};
using UnitTypePtr = std::shared_ptr<const UnitType>;

struct UnitBankType {
  std::string name;
  int capacity = 0;  // magazine size; 0 or less: no limit
  UnitTypePtr unitType;
};
using UnitBankTypePtr = std::shared_ptr<const UnitBankType>;

// One gun held by the inventory, with the rounds in its magazine.
struct UnitBank {
  UnitBankTypePtr type;
  int id = 0;
  int count = 0;
};

}  // namespace bb
