#include "platform/engine/render/primitive_mesh.h"

#include <cmath>

namespace bb {
namespace {

constexpr int kSegments = 24;  // around Y
constexpr int kRings = 12;     // pole to pole (per hemisphere for capsules: half)

void AddQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int k = 0;
  for (Vector3 p : {a, b, c, d}) m.vertices.push_back({p, n, uv[k++]});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Box(MeshData& m) {
  const float h = 0.5f;
  // Each face: normal, then two in-plane axes.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    Vector3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
    AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, f[0]);
  }
}

// Pole rings collapse to a point; their zero-area triangles are left out.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  if (Vector3::Cross(pb - pa, pc - pa).sqrMagnitude() < 1e-14f) return;
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of rings (each kSegments+1 vertices, the seam duplicated) joined into triangles.
void JoinRings(MeshData& m, uint32_t first, int rings) {
  const uint32_t row = kSegments + 1;
  for (int r = 0; r + 1 < rings; ++r)
    for (uint32_t s = 0; s < kSegments; ++s) {
      uint32_t a = first + r * row + s, b = a + row;
      AddTriangle(m, a, b, a + 1);
      AddTriangle(m, a + 1, b, b + 1);
    }
}

// A vertex of a round side with its own texture coordinates like the builders' lathes (see
// mesh_data.h): u in metres round the axis (phi times the radius, 0.5), v in metres up the side.
void RoundVertex(MeshData& m, Vector3 p, Vector3 n, float phi, float v) {
  MeshVertex vertex{p, n, {phi * 0.5f, v}};
  vertex.tangent = {-std::sin(phi), 0, std::cos(phi)};
  vertex.handedness = -1;  // cross(normal, tangent) points down the side, v grows up it
  m.vertices.push_back(vertex);
}

// Ring of a sphere of `radius` centred at (0, cy, 0), at polar angle theta from +Y; `v` is the
// ring's distance up the surface from the lowest pole.
void SphereRing(MeshData& m, float radius, float cy, float theta, float v) {
  float y = std::cos(theta), r = std::sin(theta);
  for (int s = 0; s <= kSegments; ++s) {
    float phi = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
    Vector3 n{r * std::cos(phi), y, r * std::sin(phi)};
    RoundVertex(m, Vector3{n.x * radius, cy + n.y * radius, n.z * radius}, n, phi, v);
  }
}

void Sphere(MeshData& m) {
  for (int i = 0; i <= kRings; ++i) {
    float theta = Mathf::PI * static_cast<float>(i) / kRings;
    SphereRing(m, 0.5f, 0, theta, (Mathf::PI - theta) * 0.5f);
  }
  JoinRings(m, 0, kRings + 1);
}

void Capsule(MeshData& m) {
  // Upper hemisphere centred at y=+0.5, lower at y=-0.5; the band between them
  // is the last ring of one joined to the first ring of the other.
  const int half = kRings / 2;
  for (int i = 0; i <= half; ++i) {
    float theta = Mathf::PI * 0.5f * static_cast<float>(i) / half;
    SphereRing(m, 0.5f, 0.5f, theta, (Mathf::PI - theta) * 0.5f + 1.0f);
  }
  for (int i = 0; i <= half; ++i) {
    float theta = Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(i) / half;
    SphereRing(m, 0.5f, -0.5f, theta, (Mathf::PI - theta) * 0.5f);
  }
  JoinRings(m, 0, 2 * (half + 1));
}

void Disc(MeshData& m, float y, float ny) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= kSegments; ++s) {
    float phi = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
    m.vertices.push_back({{0.5f * std::cos(phi), y, 0.5f * std::sin(phi)},
                          {0, ny, 0},
                          {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)}});
  }
  // Wound like every other face (see BuildPrimitiveMesh), so the lower disc turns the other way.
  for (uint32_t s = 0; s < kSegments; ++s) {
    if (ny > 0)
      m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    else
      m.indices.insert(m.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
  }
}

void Cylinder(MeshData& m) {
  for (float y : {1.0f, -1.0f})
    for (int s = 0; s <= kSegments; ++s) {
      float phi = 2 * Mathf::PI * static_cast<float>(s) / kSegments;
      Vector3 n{std::cos(phi), 0, std::sin(phi)};
      RoundVertex(m, Vector3{n.x * 0.5f, y, n.z * 0.5f}, n, phi, y + 1.0f);
    }
  JoinRings(m, 0, 2);
  Disc(m, 1.0f, 1.0f);
  Disc(m, -1.0f, -1.0f);
}

void Plane(MeshData& m) {
  const float h = 5.0f;
  AddQuad(m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, Vector3::up());
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveType type) {
  MeshData m;
  switch (type) {
    case PrimitiveType::Box: Box(m); break;
    case PrimitiveType::Sphere: Sphere(m); break;
    case PrimitiveType::Capsule: Capsule(m); break;
    case PrimitiveType::Cylinder: Cylinder(m); break;
    case PrimitiveType::Plane: Plane(m); break;
  }
  return m;
}

}  // namespace bb
