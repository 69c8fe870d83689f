/*
 * Joins an extruded star and a cone into one mesh, which the first call builds and a
 * function-local static keeps for later calls.
 */
#include "scenes/art/muzzle_flash_mesh.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/render/mesh_builders.h"

using namespace bb;

namespace {

MeshData BuildFlash() {
  constexpr int kPoints = 8;
  std::vector<Vector2> star;
  for (int i = 0; i < kPoints * 2; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / kPoints;
    // Long tips, short tips and notches in turn: i = 0, 1, 2, 3 gives 1, 0.28, 0.7, 0.28.
    const float r = (i % 2 == 0) ? (i % 4 == 0 ? 1.0f : 0.7f) : 0.28f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  MeshData flash = BuildExtrusion(star, 0.05f);
  // The cylinder runs along Y; turned so its narrow end points forward.
  AppendMesh(flash, BuildCylinder(0.35f, 0.0f, 1.4f, 8), Vector3{0, 0, 0.7f}, Quaternion::Euler(90, 0, 0));
  return flash;
}

}  // namespace

MeshHandle MuzzleFlashMesh() {
  static const MeshHandle mesh = MakeMesh(BuildFlash(), "muzzle_flash");
  return mesh;
}
