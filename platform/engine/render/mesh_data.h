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
};

// Every triangle is wound so that (b - a) x (c - a) points into the shape: with our left-handed
// world and view that is counter-clockwise on screen seen from outside, GL's front face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

}  // namespace bb
