#pragma once
// What a player's bullet or melee hit does to what it struck: a ragdoll body
// part relays the exact damage to its skeleton (with the push), anything else
// gets the named message "Damage" on the struck object itself.
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/raycast_hit.h"

void TryDamage(const bb::RaycastHit& myHit, int damage, float unpin, float force, const bb::Ray& myRay);
