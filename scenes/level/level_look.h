#pragma once
// How a level looks: each theme's materials (walls, trim, floors, bridges, water, doors), its sun,
// sky and fog, and the ambient occlusion baked from the map's grid. Layout stays in the map file;
// this only dresses it.
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/render_settings.h"
#include "scenes/level/level_map.h"

// Material names the geometry uses (registered by ApplyLevelLook).
struct LevelLook {
  std::string wall, trim, floor, yard, bridge, rail, lowWall, pillar, door, water;
};

// The map's theme ("theme" line, else `sceneName`; an unknown one looks like MazeWall, logged):
// registers its materials, sets `sun` and adds a RenderSettings object with the sky, fog and the
// grid's occlusion. Returns the names to draw the geometry with.
LevelLook ApplyLevelLook(const LevelMap& map, const std::string& sceneName, bb::Light& sun);
// What the map's grid bakes for the renderer: the occlusion over the ground (darker beside walls,
// low walls and pillars, darkest in corners) and the sun's shadow of those pieces (a shadow height
// per texel for a sun travelling along `sunDirection`).
bb::OcclusionGrid BakeOcclusion(const LevelMap& map, bb::Vector3 sunDirection);
inline constexpr float kLevelLowWallHeight = 1.2f;
inline constexpr float kLevelPierWidth = 0.55f;  // of a cell
// Materials every level shares (crates), registered once.
void RegisterSharedLevelMaterials();
inline constexpr const char* kCrateMaterial = "Level.Crate";
