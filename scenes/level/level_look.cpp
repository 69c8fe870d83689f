/*
 * Dresses a level: picks a theme from a table, registers a material for each kind of surface, sets
 * the sun, and puts sky, fog and a baked grid into the render settings. ApplyLevelLook drives it,
 * and BakeOcclusion fills the grid in two passes over the same texels. The first darkens the
 * ground near solid cells; the second walks from each texel towards the sun and reads heights
 * through Tops. Map rows run from +Z to -Z and grid rows the other way, so both passes flip the
 * row.
 */
#include "scenes/level/level_look.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/render_settings.h"

using namespace bb;

namespace {

// Filled by position in kThemes, so the field order matters. An entry may stop early: one that
// ends after tiling gets bump 1, roughness 0.85 and a world-space pattern. The doors spell out
// every value to turn world space off, as they move.
struct Surface {
  SurfacePattern pattern;
  Color base, accent;
  float tiling;
  float bump = 1;
  float roughness = 0.85f;
  bool world = true;
};

struct Theme {
  const char* name;
  Surface wall, trim, floor, yard, bridge, rail, lowWall, pillar, door, water;
  Color zenith, horizon, ground, fog;
  float fogDensity;
  Color sun;
  float sunIntensity;
  Vector3 sunDirection;
  Color ambient, groundAmbient;
};

// A stone maze under an overcast sky; a sunny river crossing of brick and planks; a warm evening
// yard of plaster, terracotta and dirt.
const Theme kThemes[] = {
    {"MazeWall",
     {SurfacePattern::Stone, {0.68f, 0.67f, 0.63f, 1}, {0.34f, 0.33f, 0.31f, 1}, 2.0f, 1.0f},
     {SurfacePattern::Stone, {0.40f, 0.40f, 0.41f, 1}, {0.22f, 0.22f, 0.22f, 1}, 1.0f},
     {SurfacePattern::Tiles, {0.45f, 0.42f, 0.37f, 1}, {0.20f, 0.19f, 0.17f, 1}, 3.0f, 1.2f},
     {SurfacePattern::Dirt, {0.40f, 0.38f, 0.30f, 1}, {0.25f, 0.24f, 0.19f, 1}, 4.0f},
     {SurfacePattern::Planks, {0.50f, 0.36f, 0.22f, 1}, {0.28f, 0.18f, 0.10f, 1}, 2.0f},
     {SurfacePattern::Planks, {0.36f, 0.25f, 0.15f, 1}, {0.20f, 0.13f, 0.07f, 1}, 1.0f},
     {SurfacePattern::Stone, {0.50f, 0.50f, 0.48f, 1}, {0.26f, 0.26f, 0.25f, 1}, 1.5f},
     {SurfacePattern::Stone, {0.58f, 0.57f, 0.54f, 1}, {0.30f, 0.30f, 0.28f, 1}, 1.0f},
     {SurfacePattern::Planks, {0.44f, 0.29f, 0.16f, 1}, {0.24f, 0.14f, 0.07f, 1}, 2.0f, 1, 0.8f, false},
     {SurfacePattern::Water, {0.12f, 0.26f, 0.28f, 1}, {0.05f, 0.14f, 0.16f, 1}, 6.0f, 0.6f, 0.2f},
     {0.36f, 0.44f, 0.54f, 1},
     {0.70f, 0.73f, 0.72f, 1},
     {0.22f, 0.24f, 0.23f, 1},
     {0.62f, 0.66f, 0.65f, 1},
     0.030f,
     {1.0f, 0.94f, 0.84f, 1},
     1.2f,
     {-0.5f, -0.62f, 0.6f},
     {0.50f, 0.54f, 0.60f, 1},
     {0.24f, 0.23f, 0.21f, 1}},
    {"Bridge",
     {SurfacePattern::Brick, {0.56f, 0.30f, 0.22f, 1}, {0.64f, 0.60f, 0.54f, 1}, 2.0f, 1.2f},
     {SurfacePattern::Stone, {0.58f, 0.55f, 0.50f, 1}, {0.36f, 0.33f, 0.30f, 1}, 1.0f},
     {SurfacePattern::Stone, {0.52f, 0.49f, 0.44f, 1}, {0.26f, 0.24f, 0.21f, 1}, 1.5f, 1.4f},
     {SurfacePattern::Dirt, {0.46f, 0.40f, 0.28f, 1}, {0.30f, 0.26f, 0.18f, 1}, 4.0f},
     {SurfacePattern::Planks, {0.55f, 0.40f, 0.25f, 1}, {0.30f, 0.20f, 0.11f, 1}, 2.0f},
     {SurfacePattern::Planks, {0.40f, 0.28f, 0.16f, 1}, {0.22f, 0.14f, 0.07f, 1}, 1.0f},
     {SurfacePattern::Brick, {0.52f, 0.28f, 0.20f, 1}, {0.60f, 0.56f, 0.50f, 1}, 2.0f},
     {SurfacePattern::Stone, {0.58f, 0.55f, 0.50f, 1}, {0.34f, 0.32f, 0.29f, 1}, 1.0f},
     {SurfacePattern::MetalPlates, {0.44f, 0.46f, 0.48f, 1}, {0.20f, 0.21f, 0.22f, 1}, 2.0f, 1, 0.45f, false},
     {SurfacePattern::Water, {0.10f, 0.34f, 0.42f, 1}, {0.04f, 0.18f, 0.26f, 1}, 6.0f, 0.6f, 0.15f},
     {0.22f, 0.46f, 0.84f, 1},
     {0.70f, 0.82f, 0.93f, 1},
     {0.12f, 0.22f, 0.26f, 1},
     {0.66f, 0.78f, 0.88f, 1},
     0.014f,
     {1.0f, 0.97f, 0.90f, 1},
     1.15f,
     {-0.35f, -0.8f, 0.45f},
     {0.45f, 0.52f, 0.62f, 1},
     {0.27f, 0.25f, 0.21f, 1}},
    {"Center",
     {SurfacePattern::Plaster, {0.80f, 0.71f, 0.58f, 1}, {0.62f, 0.50f, 0.40f, 1}, 4.0f, 0.35f},
     {SurfacePattern::Brick, {0.52f, 0.34f, 0.26f, 1}, {0.55f, 0.50f, 0.44f, 1}, 1.0f},
     {SurfacePattern::Tiles, {0.62f, 0.42f, 0.30f, 1}, {0.36f, 0.30f, 0.26f, 1}, 2.0f},
     {SurfacePattern::Dirt, {0.52f, 0.43f, 0.30f, 1}, {0.33f, 0.26f, 0.18f, 1}, 4.0f},
     {SurfacePattern::Planks, {0.55f, 0.40f, 0.25f, 1}, {0.30f, 0.20f, 0.11f, 1}, 2.0f},
     {SurfacePattern::Planks, {0.40f, 0.28f, 0.16f, 1}, {0.22f, 0.14f, 0.07f, 1}, 1.0f},
     {SurfacePattern::Stone, {0.64f, 0.60f, 0.52f, 1}, {0.36f, 0.33f, 0.29f, 1}, 1.5f},
     {SurfacePattern::Stone, {0.74f, 0.68f, 0.58f, 1}, {0.42f, 0.38f, 0.32f, 1}, 1.0f},
     {SurfacePattern::Planks, {0.42f, 0.26f, 0.15f, 1}, {0.22f, 0.13f, 0.07f, 1}, 2.0f, 1, 0.8f, false},
     {SurfacePattern::Water, {0.12f, 0.30f, 0.36f, 1}, {0.05f, 0.16f, 0.22f, 1}, 6.0f, 0.6f, 0.2f},
     {0.30f, 0.36f, 0.60f, 1},
     {0.98f, 0.74f, 0.50f, 1},
     {0.30f, 0.22f, 0.18f, 1},
     {0.90f, 0.72f, 0.55f, 1},
     0.018f,
     {1.0f, 0.80f, 0.58f, 1},
     1.2f,
     {0.7f, -0.42f, 0.35f},
     {0.48f, 0.45f, 0.52f, 1},
     {0.34f, 0.25f, 0.19f, 1}},
};

// Registers one surface under theme, dot, part, such as "Level.Bridge.Rail". The geometry later
// asks for the returned name, so two themes never share a material for the same part.
std::string Register(const std::string& theme, const char* part, const Surface& s, uint32_t seed) {
  MaterialParams m;
  m.pattern = s.pattern;
  m.seed = seed;
  m.baseColor = s.base;
  m.accentColor = s.accent;
  m.tiling = s.tiling;
  m.bump = s.bump;
  m.roughness = s.roughness;
  m.worldSpace = s.world;
  std::string name = theme + "." + part;
  RegisterMaterial(name, m);
  return name;
}

// Matches the whole name, case included. The fallback is the first row, so MazeWall must stay
// first for the warning to hold.
const Theme& FindTheme(const std::string& name) {
  for (const Theme& t : kThemes)
    if (name == t.name) return t;
  Debug::LogWarning("Level theme \"" + name + "\" unknown; dressing it as MazeWall");
  return kThemes[0];
}

}  // namespace

void RegisterSharedLevelMaterials() {
  MaterialParams crate;
  crate.pattern = SurfacePattern::Planks;
  crate.seed = 41;
  crate.baseColor = {0.70f, 0.52f, 0.32f, 1};
  crate.accentColor = {0.38f, 0.25f, 0.13f, 1};
  crate.tiling = 1.0f;
  crate.bump = 1.2f;
  RegisterMaterial(kCrateMaterial, crate);
}

namespace {

// Heights of the world's top, cell by cell: walls up to the wall height, low walls, floor and
// bridge decks at 0, gaps down at the water (or well below the floor). Piers stand on part of
// their cell only, so those cells are looked at more closely.
struct Tops {
  // Held by reference, so the map must outlive the Tops; BakeOcclusion uses one only within its
  // own call.
  const LevelMap& map;
  Vector3 corner;
  float gapTop;
  std::vector<float> cell;  // per cell; NaN for a pier's cell
  std::vector<char> pier;

  Tops(const LevelMap& m, Vector3 c, float gap) : map(m), corner(c), gapTop(gap) {
    cell.resize(static_cast<size_t>(m.width()) * m.height());
    pier.resize(cell.size());
    for (int r = 0; r < m.height(); ++r)
      for (int col = 0; col < m.width(); ++col) {
        const char k = m.at(r, col);
        const size_t i = static_cast<size_t>(r) * m.width() + col;
        pier[i] = k == 'o';
        // Marked points, doors and bridges count as 0, like plain floor. A pier's entry is 0 as
        // well, but At answers from the pier flag instead.
        cell[i] = k == '#' ? m.wallHeight : k == '-' ? kLevelLowWallHeight : k == ' ' ? gap : 0.0f;
      }
  }

  float At(float x, float z) const {
    const int col = static_cast<int>(std::floor((x - corner.x) / map.cell));
    // Rows count down from +Z. With 10 rows of 2 m, a z 3 m above the corner gives floor(1.5) = 1
    // and so row 8.
    const int row = map.height() - 1 - static_cast<int>(std::floor((z - corner.z) / map.cell));
    if (row < 0 || col < 0 || row >= map.height() || col >= map.width()) return gapTop;
    const size_t i = static_cast<size_t>(row) * map.width() + col;
    if (!pier[i]) return cell[i];
    const Vector3 c = map.CellCenter(row, col);
    // With 2 m cells a pier is 2 * 0.55 = 1.1 m wide, so half is 0.55 m; the rest of its cell is
    // floor at 0.
    const float half = map.cell * kLevelPierWidth * 0.5f;
    return std::fabs(x - c.x) < half && std::fabs(z - c.z) < half ? map.wallHeight : 0.0f;
  }
};

}  // namespace

OcclusionGrid BakeOcclusion(const LevelMap& map, Vector3 sunDirection) {
  constexpr int kPerCell = 8;
  constexpr float kReach = 0.9f;  // metres from a solid cell where the darkening ends
  OcclusionGrid g;
  g.width = map.width() * kPerCell;
  g.height = map.height() * kPerCell;
  g.texel = map.cell / kPerCell;
  // The low x, low z corner, where texel (0, 0) starts. In a 10 by 10 map of 2 m cells the nearest
  // cell centre is at (-9, -9) and the corner at (-10, -10).
  const Vector3 corner = map.CellCenter(map.height() - 1, 0) - Vector3(map.cell * 0.5f, 0, map.cell * 0.5f);
  g.origin = corner;
  g.values.assign(static_cast<size_t>(g.width) * g.height, 0);
  for (int j = 0; j < g.height; ++j)
    for (int i = 0; i < g.width; ++i) {
      const float x = corner.x + (static_cast<float>(i) + 0.5f) * g.texel;
      const float z = corner.z + (static_cast<float>(j) + 0.5f) * g.texel;
      const int col = i / kPerCell, row = map.height() - 1 - j / kPerCell;
      float occ = 0;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          // The texel's own cell and its eight neighbours are enough while a cell is no narrower
          // than kReach. A pillar counts as its whole cell here, unlike in Tops.
          if (!IsSolidCell(map.At(row + dr, col + dc))) continue;
          const Vector3 c = map.CellCenter(row + dr, col + dc);
          const float h = map.cell * 0.5f;
          const float dx = std::max(0.0f, std::fabs(x - c.x) - h), dz = std::max(0.0f, std::fabs(z - c.z) - h);
          const float k = std::max(0.0f, 1 - std::sqrt(dx * dx + dz * dz) / kReach);
          // Squaring makes the darkening fade out softly: 0.45 m from a wall k is 0.5 and adds
          // 0.14, while touching it adds 0.55. Several cells add up, which darkens corners, and
          // the cap of 0.85 below keeps the byte at 217 or less.
          occ += k * k * 0.55f;
        }
      g.values[static_cast<size_t>(j) * g.width + i] = static_cast<uint8_t>(std::lround(std::min(occ, 0.85f) * 255));
    }

  // The sun's shadow: from each texel walk towards the sun over the grid; every top met, lowered by
  // the sun's slope over the distance, is a height the shadow reaches here. The piece the texel
  // starts in does not shade itself (a wall's sunny face is lit).
  const Vector3 toSun = -sunDirection.normalized();
  // Horizontal part of the unit vector, which turns the sun's height into a drop per metre walked.
  // The early return below leaves shadowHeights empty and avoids dividing by a length near zero.
  const float flat = std::sqrt(toSun.x * toSun.x + toSun.z * toSun.z);
  if (toSun.y <= 0.02f || flat < 1e-3f) return g;  // sun at the horizon or overhead: nothing to bake
  // MazeWall's sun drops 0.62 / 0.78 = 0.79 m per metre, so a 4 m wall shades flat floor for about
  // 5 m.
  const float slope = toSun.y / flat;
  const float gapTop = map.hasWater ? map.waterLevel : -1.0f;
  g.shadowLow = gapTop;
  g.shadowHigh = map.wallHeight;
  // A sun just above the 0.02 limit would need a walk of about 250 m for a 5 m height range, so
  // the 40 m cap bounds the work and cuts very long shadows short.
  const float reach = std::min(40.0f, (g.shadowHigh - g.shadowLow) / slope + map.cell);
  const float step = g.texel * 0.25f;  // fine enough that a ray grazing a pier's corner still meets it
  const float sx = toSun.x / flat, sz = toSun.z / flat;
  g.shadowHeights.assign(g.values.size(), 0);
  const Tops tops(map, corner, gapTop);
  for (int j = 0; j < g.height; ++j)
    for (int i = 0; i < g.width; ++i) {
      const float x = corner.x + (static_cast<float>(i) + 0.5f) * g.texel;
      const float z = corner.z + (static_cast<float>(j) + 0.5f) * g.texel;
      const float own = tops.At(x, z);
      bool left = false;
      float h = g.shadowLow;
      // Past the distance where even a full wall's shadow would be lower than what is found, stop.
      for (float d = step; d < reach && g.shadowHigh - d * slope > h; d += step) {
        const float top = tops.At(x + sx * d, z + sz * d);
        // Stays set from the first sample whose top differs from the texel's own. Adjoining cells
        // of equal height thus count as one piece, and a long wall does not shade its own top.
        left = left || top != own;
        if (left) h = std::max(h, top - d * slope);
      }
      // Scales the height range to 0..1 for the byte. With a range of -1 to 4 and a 4 m wall met
      // after 2 m under MazeWall's sun, h is 4 - 2 * 0.794 = 2.41, k is 0.68 and the byte is 174.
      const float k = (h - g.shadowLow) / (g.shadowHigh - g.shadowLow);
      g.shadowHeights[static_cast<size_t>(j) * g.width + i] =
          static_cast<uint8_t>(std::lround(std::clamp(k, 0.0f, 1.0f) * 255));
    }
  return g;
}

// Materials are named after the theme that was found, so an unknown theme ends up with MazeWall's.
// Each call creates another RenderSettings object, so call it once per scene.
LevelLook ApplyLevelLook(const LevelMap& map, const std::string& sceneName, Light& sun) {
  RegisterSharedLevelMaterials();
  const Theme& t = FindTheme(map.theme.empty() ? sceneName : map.theme);
  const std::string n = std::string("Level.") + t.name;
  LevelLook look;
  look.wall = Register(n, "Wall", t.wall, 11);
  look.trim = Register(n, "Trim", t.trim, 12);
  look.floor = Register(n, "Floor", t.floor, 13);
  look.yard = Register(n, "Yard", t.yard, 14);
  look.bridge = Register(n, "Bridge", t.bridge, 15);
  look.rail = Register(n, "Rail", t.rail, 16);
  look.lowWall = Register(n, "LowWall", t.lowWall, 17);
  look.pillar = Register(n, "Pillar", t.pillar, 18);
  look.door = Register(n, "Door", t.door, 19);
  look.water = Register(n, "Water", t.water, 20);

  sun.color = t.sun;
  sun.intensity = t.sunIntensity;
  sun.direction = t.sunDirection;
  sun.ambient = t.ambient;
  sun.groundAmbient = t.groundAmbient;

  auto* rs = GameObject::Create("RenderSettings")->AddComponent<RenderSettings>();
  rs->skyColor = t.zenith;
  rs->horizonColor = t.horizon;
  rs->groundColor = t.ground;
  rs->fog = true;
  rs->fogColor = t.fog;
  rs->fogDensity = t.fogDensity;
  // Takes the same direction the light got above, so the baked shadows fall the way the light
  // does.
  rs->occlusion = BakeOcclusion(map, t.sunDirection);
  return look;
}
