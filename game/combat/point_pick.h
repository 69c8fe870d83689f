#pragma once
// The random pick among the points below a root ("CoverNodeRoot",
// "EnemyBornPosRoot"): every active transform below it, at any depth, never the
// root itself. Nothing when the root has no active point below it.
#include "platform/engine/core/engine.h"

bb::Transform* PickPointBelow(bb::Transform* root);
// The same for the root found by its tag.
bb::Transform* PickPointBelowTagged(std::string_view rootTag);
