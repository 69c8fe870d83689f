#include "scenes/art/art_parts.h"

#include <cmath>

using namespace bb;

namespace art {
namespace {

Quaternion Along(Vector3 a, Vector3 b) { return Quaternion::FromToRotation(Vector3::up(), (b - a).normalized()); }

}  // namespace

void Bone(MeshData& m, Vector3 a, Vector3 b, float r, Color c, int segments) {
  float len = (b - a).magnitude();
  AppendMesh(m, BuildCapsule(r, len + 2 * r, segments, 4), (a + b) * 0.5f, Along(a, b), Vector3::one(), c);
}

void Rod(MeshData& m, Vector3 a, Vector3 b, float ra, float rb, Color c, int segments) {
  float len = (b - a).magnitude();
  AppendMesh(m, BuildCylinder(ra, rb, len, segments), (a + b) * 0.5f, Along(a, b), Vector3::one(), c);
}

void Blob(MeshData& m, Vector3 centre, Vector3 radii, Color c, Quaternion rot, int segments, int rings) {
  AppendMesh(m, BuildEllipsoid(radii, segments, rings), centre, rot, Vector3::one(), c);
}

void Block(MeshData& m, Vector3 centre, Vector3 size, float bevel, Color c, Quaternion rot) {
  AppendMesh(m, BuildBevelBox(size, bevel), centre, rot, Vector3::one(), c);
}

void Profile(MeshData& m, const std::vector<Vector2>& outline, float thickness, Vector3 centre, Color c) {
  // Extrusions run along Z; turn so the outline's x runs along +Z and the cut along X.
  AppendMesh(m, BuildExtrusion(outline, thickness), centre, Quaternion::Euler(0, -90, 0), Vector3::one(), c);
}

void Weather(MeshData& m, float amount, float scale) {
  for (MeshVertex& v : m.vertices) {
    Vector3 p = v.position * scale;
    float n = 0.5f + 0.25f * std::sin(p.x * 1.7f + std::sin(p.y * 1.3f) * 2.1f) +
              0.25f * std::sin(p.z * 2.3f + std::sin(p.x * 0.9f + p.y * 1.9f) * 1.7f);
    float k = 1 - amount * Mathf::Clamp01(n);
    v.color = {v.color.r * k, v.color.g * k, v.color.b * k, v.color.a};
  }
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace art
