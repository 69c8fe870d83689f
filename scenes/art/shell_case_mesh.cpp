/*
 * Lays three brass rods end to end along z, adds a primer disc, and keeps the mesh from the first
 * call in a static.
 */
#include "scenes/art/shell_case_mesh.h"

#include "scenes/art/art_parts.h"

using namespace bb;

MeshHandle ShellCaseMesh() {
  static const MeshHandle mesh = [] {
    MeshData m;
    const Color brass{0.88f, 0.68f, 0.3f, 1}, primer{0.45f, 0.35f, 0.22f, 1};
    art::Rod(m, {0, 0, -0.02f}, {0, 0, -0.017f}, 0.0048f, 0.0048f, brass, 12);  // the rim
    // Starts at -0.0205, just behind the rim's back face at -0.02, so the rim does not hide it.
    art::Rod(m, {0, 0, -0.0205f}, {0, 0, -0.0195f}, 0.0018f, 0.0018f, primer, 8);
    art::Rod(m, {0, 0, -0.017f}, {0, 0, 0.012f}, 0.0045f, 0.0043f, brass, 12);
    art::Rod(m, {0, 0, 0.012f}, {0, 0, 0.02f}, 0.0043f, 0.0036f, brass, 12);  // the neck
    return MakeMesh(std::move(m), "shell_case");
  }();
  return mesh;
}
