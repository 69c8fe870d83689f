#pragma once
// Triangle meshes of the unit primitives (see PrimitiveType), built once and
// uploaded by the window's mesh cache. Kept headless so shapes can be tested.
#include "platform/engine/render/mesh_data.h"
#include "platform/engine/render/primitive_type.h"

namespace bb {

// Every triangle is wound so that (b - a) x (c - a) points into the shape: with our left-handed
// world and view that is counter-clockwise on screen seen from outside, GL's front face.
MeshData BuildPrimitiveMesh(PrimitiveType type);

}  // namespace bb
