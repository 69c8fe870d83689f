#pragma once
// Small closed shapes to build models from in code, and a merge that puts transformed,
// painted parts into one mesh (a model draws as one mesh, not one per part). Every shape is
// centred on its own origin, closed, with unit normals and the winding of mesh_data.h
// (back faces are culled). Round sides carry their own texture coordinates in metres and a
// tangent (mesh_data.h); flat faces leave theirs to the shader's box mapping.
#include <vector>

#include "platform/engine/render/mesh_data.h"

namespace bb {

// A box of `size` whose edges are cut at 45 degrees by `bevel` (clamped to under half the
// smallest side; 0 gives a plain box). Flat-shaded: corners catch the light and read.
MeshData BuildBevelBox(Vector3 size, float bevel);

// Along Y, from -height/2 to +height/2; a cone when one radius is 0. Capped ends.
MeshData BuildCylinder(float radiusBottom, float radiusTop, float height, int segments = 16);

// Along Y, `height` tip to tip (at least 2 x radius).
MeshData BuildCapsule(float radius, float height, int segments = 16, int rings = 8);

// Smooth ellipsoid with the given half axes.
MeshData BuildEllipsoid(Vector3 radii, int segments = 16, int rings = 10);

// A profile (x = radius >= 0, y = height), bottom to top, turned about Y. Ends with a radius
// above 0 are capped flat. Smooth normals along the profile unless a point is marked `sharp`.
struct LathePoint {
  float radius = 0;
  float y = 0;
  bool sharp = false;  // a crease: the profile's normal breaks here
};
MeshData BuildLathe(const std::vector<LathePoint>& profile, int segments = 16);

// A simple polygon in the XY plane (either winding) pushed `depth` along Z, centred on
// z = 0: flat front and back, flat sides. Gun stocks, receivers, blades.
MeshData BuildExtrusion(const std::vector<Vector2>& outline, float depth);

// Appends `part` moved by `transform` (normals by its inverse transpose; mirrored
// transforms keep the winding; own texture coordinates turn and stretch with it, see
// mesh_data.h) and multiplied by `tint`.
void AppendMesh(MeshData& into, const MeshData& part, const Matrix4x4& transform, Color tint = Color::white());
inline void AppendMesh(MeshData& into, const MeshData& part, Vector3 position, Quaternion rotation = {},
                       Vector3 scale = Vector3::one(), Color tint = Color::white()) {
  AppendMesh(into, part, Matrix4x4::TRS(position, rotation, scale), tint);
}

}  // namespace bb
