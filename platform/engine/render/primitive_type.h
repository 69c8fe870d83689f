#pragma once

namespace bb {

// Unit shapes centred on the object: Box 1x1x1, Sphere diameter 1, Capsule and
// Cylinder 1 wide and 2 tall along Y, Plane 10x10 facing +Y.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

}  // namespace bb
