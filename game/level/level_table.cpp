#include "game/level/level_table.h"

#include <array>
#include <cstddef>

namespace {
using ST = GameData::SkeletonType;
// Skeletons equal the level; empty crates 8 + level, ammunition crates 12 - level.
constexpr std::array<LevelRow, 9> kLevels{{
    {1, 1, 9, 11, ST::Normal},
    {2, 2, 10, 10, ST::Normal},
    {3, 3, 11, 9, ST::Normal},
    {4, 4, 12, 8, ST::Fresh},
    {5, 5, 13, 7, ST::Fresh},
    {6, 6, 14, 6, ST::Fresh},
    {7, 7, 15, 5, ST::Dark},
    {8, 8, 16, 4, ST::Dark},
    {9, 9, 17, 3, ST::Dark},  // the ninth is a Mage, spawned when one is left
}};
}  // namespace

const LevelRow* FindLevelRow(int level) {
  if (level < 1 || level > kLastLevel) return nullptr;
  return &kLevels[static_cast<std::size_t>(level - 1)];
}
