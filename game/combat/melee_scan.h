#pragma once
// The single ray or line test of a melee hit, shared by the player's and the
// enemies' hits.
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/raycast_hit.h"

enum class MeleeHitScanType : int32_t { Raycast = 0, Lincast = 1 };

// Tests `range` metres along the object's forward direction from its position;
// `myRay` gets the origin and direction whether it hits or not.
bool MeleeScan(const bb::Transform* from, MeleeHitScanType type, float range, int layerMask, bb::Ray& myRay,
               bb::RaycastHit& myHit);
