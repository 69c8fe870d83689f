/*
 * Draws the current skeleton type; adding 1 keeps the result off Skeleton_None, which is 0.
 */
#include "game/state/my_data.h"

#include "platform/engine/core/random.h"

void MyData::OnRandomSkeletonType() { CurrentSkeletonType = static_cast<SkeletonType>(bb::Random::RangeInt(0, 7) + 1); }
