#pragma once
// The fixed table of levels 1 to 9: skeletons, empty crates, ammunition crates
// and the skeletons' look. Every level places 20 crates.
#include "game/state/game_data.h"

struct LevelRow {
  int level;
  int skeletons;
  int crateNull;
  int crateGetBullet;
  GameData::SkeletonType skeletonType;
};

inline constexpr int kLastLevel = 9;

// Null outside 1..9.
const LevelRow* FindLevelRow(int level);
