#pragma once
// Textured surfaces for the models made in code. Their round parts carry their own texture
// coordinates (mesh_data.h), so a texture follows a bone or a barrel round instead of smearing;
// the paint stays in the vertex colours, the texture adds grain and relief on top (base colour
// white, so it multiplies the paint rather than replacing it).
namespace art {

inline constexpr const char* kBoneMaterial = "Art.Bone";  // porous, stained, matte
inline constexpr const char* kGunMaterial = "Art.Gun";    // worn steel with a highlight
inline constexpr const char* kWoodMaterial = "Art.Wood";  // staves and boards of props

// Registers the three (again is harmless); the builders that use them call it.
void RegisterArtMaterials();

}  // namespace art
