#pragma once
// Triangle meshes of the unit primitives (see PrimitiveType), built once and
// uploaded by the window's mesh cache. Kept headless so shapes can be tested.
#include <cstdint>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/render/primitive_type.h"

namespace bb {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

MeshData BuildPrimitiveMesh(PrimitiveType type);

}  // namespace bb
