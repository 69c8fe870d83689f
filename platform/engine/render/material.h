#pragma once
// Surfaces a MeshRenderer can name. Built in: "" / "Default" (lit), "Unlit" (flat colour, no light
// or fog: flashes, markers), "Metal" (lit with a highlight). Scenes register their own (a map's
// stone, planks, ...) with a generated texture pattern; the renderer reads the registry. Unknown
// names draw as the default surface and log one warning per name.
#include <cstdint>
#include <string_view>

#include "platform/engine/core/math.h"

namespace bb {

// Patterns the texture generator knows (texture_synth.h). None: no texture, the flat colour.
enum class SurfacePattern : uint8_t { None, Stone, Plaster, Brick, Planks, MetalPlates, Dirt, Tiles, Water };

struct MaterialParams {
  bool lit = true;        // false: flat colour, no light or fog
  float specular = 0.0f;  // strength of a white highlight (untextured surfaces)
  float shininess = 16.0f;
  SurfacePattern pattern = SurfacePattern::None;
  uint32_t seed = 1;                       // the pattern's variation; the same seed gives the same pixels
  Color baseColor{0.6f, 0.6f, 0.6f, 1};    // the pattern's main colour (stones, planks, plates)
  Color accentColor{0.3f, 0.3f, 0.3f, 1};  // its second colour (mortar, grout, seams)
  float tiling = 2.0f;                     // metres one texture repeat covers
  // Texture fixed to the world rather than to the object: pieces of a wall or floor meet without
  // seams (things that move keep theirs on the object).
  bool worldSpace = false;
  float bump = 1.0f;                // normal-map strength, 0 flat
  float roughness = 0.8f;           // 0 glossy, 1 matte; the texture varies it per pixel
  Color emissive = Color::black();  // added after lighting, not fogged away as fast
  int id = 0;                       // the registry's index, 0 for the built-ins (the renderer sorts by it)

  bool textured() const { return pattern != SurfacePattern::None; }
};

// Adds or replaces a named surface (scenes register theirs while they build).
void RegisterMaterial(std::string_view name, MaterialParams params);
MaterialParams LookupMaterial(std::string_view name);

}  // namespace bb
