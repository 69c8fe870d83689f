#pragma once
// The points below a root ("CoverNodeRoot", "EnemyBornPosRoot") and the random
// pick among them: every active transform below it, at any depth, the root
// first; the root itself is never chosen. No point is reserved: several enemies
// may pick the same one.
#include <string_view>
#include <vector>

#include "platform/engine/core/engine.h"

// Every active transform under `root`, the root first; empty without a root.
std::vector<bb::Ref<bb::Transform>> PointsBelow(bb::Transform* root);
// The same for the object tagged `rootTag`.
std::vector<bb::Ref<bb::Transform>> PointsUnderTag(std::string_view rootTag);
// A uniform index from 1 to count - 1; -1 when there is no point below the root.
int PickPointIndex(const std::vector<bb::Ref<bb::Transform>>& points);
// The point at a uniform index from 1 to count - 1, written to `index`; null
// (and `index` unchanged) when there is none.
bb::Transform* PickPoint(const std::vector<bb::Ref<bb::Transform>>& points, int& index);

bb::Transform* PickPointBelow(bb::Transform* root);
bb::Transform* PickPointBelowTagged(std::string_view rootTag);
