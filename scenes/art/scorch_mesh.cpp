#include "scenes/art/scorch_mesh.h"

#include <cmath>
#include <iterator>
#include <numbers>

using namespace bb;

namespace {

MeshData BuildScorch() {
  constexpr int kSpokes = 24;
  struct Ring {
    float radius, ragged;
    Color color;
  };
  // Heart, burnt ring, ragged rim.
  const Ring rings[] = {{0.1f, 0.0f, {0.03f, 0.025f, 0.02f, 0.9f}},
                        {0.22f, 0.08f, {0.1f, 0.08f, 0.06f, 0.7f}},
                        {0.36f, 0.15f, {0.2f, 0.14f, 0.09f, 0.35f}},
                        {0.5f, 0.2f, {0.2f, 0.16f, 0.12f, 0.0f}}};
  MeshData m;
  const Vector3 up{0, 1, 0};
  m.vertices.push_back({{0, 0, 0}, up, {0.5f, 0.5f}, {0.02f, 0.02f, 0.02f, 0.95f}});
  for (const Ring& r : rings)
    for (int i = 0; i < kSpokes; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSpokes;
      // A fixed wobble per spoke, so the edge is not a circle.
      const float wobble = 1 - r.ragged * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 2.7f + 1.3f));
      const float rad = r.radius * wobble;
      m.vertices.push_back({{std::cos(a) * rad, 0, std::sin(a) * rad}, up, {0.5f, 0.5f}, r.color});
    }
  auto at = [](int ring, int spoke) { return static_cast<uint32_t>(1 + ring * kSpokes + (spoke % kSpokes)); };
  // (b - a) x (c - a) points into the surface (down) with the angle rising from b to c.
  for (int i = 0; i < kSpokes; ++i) m.indices.insert(m.indices.end(), {0u, at(0, i), at(0, i + 1)});
  for (int ring = 0; ring + 1 < static_cast<int>(std::size(rings)); ++ring)
    for (int i = 0; i < kSpokes; ++i)
      m.indices.insert(m.indices.end(), {at(ring, i), at(ring + 1, i), at(ring + 1, i + 1), at(ring, i),
                                         at(ring + 1, i + 1), at(ring, i + 1)});
  return m;
}

}  // namespace

MeshHandle ScorchMesh() {
  static const MeshHandle mesh = MakeMesh(BuildScorch(), "scorch");
  return mesh;
}
