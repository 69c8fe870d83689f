#pragma once
// Plain triangle lists the renderer uploads: the unit primitives and meshes made in code.
#include <cstdint>
#include <vector>

#include "platform/engine/core/math.h"

namespace bb {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color = Color::white();  // multiplied by the renderer's colour: one mesh, several paints
  // Curved surfaces carry their own texture coordinates (`uv`, in metres: u around the part's Y
  // axis, v along it) and the direction u grows in; `handedness` (+1 or -1) turns cross(normal,
  // tangent) into the direction v grows in. 0: no coordinates of its own, the shader box-maps
  // the vertex by its normal (flat faces, the level's boxes).
  Vector3 tangent{};
  float handedness = 0;

  bool hasOwnUv() const { return handedness != 0; }
};

// Every triangle is wound so that (b - a) x (c - a) points into the shape: with our left-handed
// world and view that is counter-clockwise on screen seen from outside, GL's front face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

}  // namespace bb
