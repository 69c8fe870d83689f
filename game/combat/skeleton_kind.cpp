/*
 * Turns a skeleton kind into on/off flags for its variant objects, using one fixed row per kind.
 */
#include "game/combat/skeleton_kind.h"

SkeletonVariants SkeletonKindVariants(GameData::SkeletonType kind) {
  //                      DarkA  DarkB  DarkC  FreshA FreshB MageA  MageB  MageC
  switch (kind) {
    case GameData::SkeletonType::Normal: return {false, true, false, false, false, false, false, false};
    case GameData::SkeletonType::Fresh: return {false, false, false, true, true, false, false, false};
    case GameData::SkeletonType::Dark: return {true, true, true, false, false, false, false, false};
    case GameData::SkeletonType::Mage: return {false, false, false, false, false, true, true, true};
  }
  // Reached only by a value outside the listed kinds, which then wears the Normal row.
  return {false, true, false, false, false, false, false, false};
}
