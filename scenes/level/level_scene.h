#pragma once
// Builds a level scene from its map file: static geometry, crate nodes, cover
// and birth points, player starts, the player, the pools, the sound manager,
// the persistent services, ambience, the controller and its interface.
#include <string>

#include "scenes/level/level_map.h"

// Builds into the current world (inside the scene's build scope). A missing or
// malformed map file logs and builds only the services and a return to "Home".
void BuildLevelScene(const std::string& sceneName);
// The same from a map already read (tests build small layouts this way); the look follows the
// map's theme, else `sceneName`'s.
void BuildLevelSceneFromMap(const LevelMap& map, const std::string& sceneName = "MazeWall");
