#pragma once
// Which extra parts and which colours each skeleton kind wears.
#include <array>

#include "game/state/game_data.h"

// Variant objects in this order: DarkObjA, DarkObjB, DarkObjC, FreshObjA,
// FreshObjB, MageObjA, MageObjB, MageObjC.
inline constexpr int kSkeletonVariantCount = 8;
using SkeletonVariants = std::array<bool, kSkeletonVariantCount>;

SkeletonVariants SkeletonKindVariants(GameData::SkeletonType kind);
