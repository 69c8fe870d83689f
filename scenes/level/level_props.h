#pragma once
// The moving and resetting parts of a level scene: the doors of the map's
// 'D' cells become platforms that lift out of the way one after another, and
// each 'm' cell gets a rack of maces held by a mace set; the marked points
// carry debug markers.
#include "platform/engine/core/engine.h"
#include "scenes/level/level_map.h"

// Both kinds of props of `map` under `mapRoot` (after the geometry is built).
void BuildLevelProps(const LevelMap& map, bb::Transform* mapRoot, float doorHeight);

// Turns the objects named "Door1".."Door5" under `mapRoot` into moving
// platforms and adds the door set that opens them; nothing when the map has no doors.
// `doorHeight` is how far a door lifts.
void BuildLevelDoors(bb::Transform* mapRoot, float doorHeight);
// Debug markers (the window's gizmo overlay, key G) on the map's crate nodes,
// cover points, enemy birth and respawn points and player starts.
void AddPointMarkers(bb::Transform* mapRoot);
// A rack of maces at `at` (on the ground), held by a mace set; returns the set's object.
bb::GameObject* BuildMaceRack(bb::Transform* mapRoot, bb::Vector3 at);
