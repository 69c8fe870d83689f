/*
 * Builds models by appending coloured primitives to one MeshData, each placed by its end points or
 * its centre. The overloads taking a Detail lower the segment counts or change the shape for
 * coarser levels, then call the plain versions. MakeDetailedMesh runs one build function at three
 * levels and links the results, while Weather and Mix work on colours.
 */
#include "scenes/art/art_parts.h"

#include <algorithm>
#include <cmath>

using namespace bb;

namespace art {
namespace {

// Turns +Y, the axis the capsule and cylinder are built along, onto the line from a to b.
Quaternion Along(Vector3 a, Vector3 b) { return Quaternion::FromToRotation(Vector3::up(), (b - a).normalized()); }

}  // namespace

void Bone(MeshData& m, Vector3 a, Vector3 b, float r, Color c, int segments) {
  float len = (b - a).magnitude();
  // The length includes both round caps, so their centres sit on a and b: points 1 apart with r =
  // 0.1 give 1.2 overall.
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

// 12 segments become 8 at level 1 and 6 at level 2; the floors of 5 and 3 keep small counts a
// solid shape.
int Detail::Round(int full) const { return level == 0 ? full : std::max(level == 1 ? 5 : 3, full * 2 / (level + 2)); }

int Detail::Rings(int full) const {
  if (level == 0) return full;
  // Even, so a ring runs round the middle and a round shape keeps its width.
  const int rings = std::max(4, full * 2 / (level * 2 + 1));
  // 8 rings at level 1 give 16 / 3 = 5, made even as 4. Level 0 returns the count as given, even
  // an odd one.
  return rings - rings % 2;
}

void Bone(MeshData& m, const Detail& d, Vector3 a, Vector3 b, float r, Color c, int segments) {
  if (d.level == 0) {
    Bone(m, a, b, r, c, segments);
    return;
  }
  // Coarse levels trade the capsule for a plain rod, lengthened by r at both ends to keep the
  // overall length.
  const Vector3 e = (b - a).normalized() * r;
  Rod(m, a - e, b + e, r, r, c, d.Round(segments));
}

void Rod(MeshData& m, const Detail& d, Vector3 a, Vector3 b, float ra, float rb, Color c, int segments) {
  Rod(m, a, b, ra, rb, c, d.Round(segments));
}

void Blob(MeshData& m, const Detail& d, Vector3 centre, Vector3 radii, Color c, Quaternion rot, int segments,
          int rings) {
  // Six round at least: on a coarser one the texture frame turns too far across a facet.
  Blob(m, centre, radii, c, rot, std::max(6, d.Round(segments)), d.Rings(rings));
}

void Block(MeshData& m, const Detail& d, Vector3 centre, Vector3 size, float bevel, Color c, Quaternion rot) {
  Block(m, centre, size, d.Bevel(bevel), c, rot);
}

// Runs `build` three times, coarsest first, because the full mesh needs the handles of the other
// two. Side effects in `build` happen three times as well.
MeshHandle MakeDetailedMesh(const std::string& name, float middle, float far,
                            const std::function<MeshData(const Detail&)>& build) {
  MeshHandle farMesh = MakeMesh(build(Detail{2}), name + " far");
  MeshHandle middleMesh = MakeMesh(build(Detail{1}), name + " middle");
  return MakeMesh(build(Detail{0}), name, {{{middleMesh, middle}, {farMesh, far}}, farMesh});
}

// Darkens the vertices present at the time of the call, so parts appended later stay unworn and a
// second call darkens again. The pattern depends on position alone, so vertices at the same place
// match and no seam shows.
void Weather(MeshData& m, float amount, float scale) {
  for (MeshVertex& v : m.vertices) {
    Vector3 p = v.position * scale;
    float n = 0.5f + 0.25f * std::sin(p.x * 1.7f + std::sin(p.y * 1.3f) * 2.1f) +
              0.25f * std::sin(p.z * 2.3f + std::sin(p.x * 0.9f + p.y * 1.9f) * 1.7f);
    // The noise n spans 0 to 1, so an amount of 0.3 scales the colour by 0.7 at the darkest.
    float k = 1 - amount * Mathf::Clamp01(n);
    v.color = {v.color.r * k, v.color.g * k, v.color.b * k, v.color.a};
  }
}

// Blends alpha too and does not clamp t, so values outside 0 to 1 go past the two colours.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace art
