#include "platform/engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>

namespace bb {
namespace {

uint32_t Push(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back({p, n, uv, Color::white()});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Appends a triangle as given (engine winding); zero-area ones (collapsed poles) are left out.
void Tri(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  if (Vector3::Cross(pb - pa, pc - pa).sqrMagnitude() < 1e-16f) return;
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Planar texture coordinates on a flat face, in metres, so tiling matches across parts.
Vector2 PlanarUv(Vector3 p, Vector3 n) {
  Vector3 a = std::fabs(n.y) > 0.7f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  Vector3 u = Vector3::Cross(a, n).normalized();
  Vector3 v = Vector3::Cross(n, u);
  return {Vector3::Dot(p, u), Vector3::Dot(p, v)};
}

// A flat convex polygon facing `n` (outward), points in any order around it.
void ConvexFace(MeshData& m, std::vector<Vector3> pts, Vector3 n) {
  if (pts.size() < 3) return;
  Vector3 c;
  for (Vector3 p : pts) c = c + p;
  c = c / static_cast<float>(pts.size());
  Vector3 u = (pts[0] - c).normalized();
  Vector3 v = Vector3::Cross(n, u);
  std::sort(pts.begin(), pts.end(), [&](Vector3 a, Vector3 b) {
    return std::atan2(Vector3::Dot(a - c, v), Vector3::Dot(a - c, u)) <
           std::atan2(Vector3::Dot(b - c, v), Vector3::Dot(b - c, u));
  });
  // Sorted counter-clockwise about n (right-handed); the engine winds the other way.
  auto first = static_cast<uint32_t>(m.vertices.size());
  for (Vector3 p : pts) Push(m, p, n, PlanarUv(p, n));
  for (uint32_t i = 1; i + 1 < pts.size(); ++i) Tri(m, first, first + i + 1, first + i);
}

// Triangle given counter-clockwise about its outward normal (right-handed).
void FlatTri(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
  uint32_t ia = Push(m, a, n, PlanarUv(a, n)), ib = Push(m, b, n, PlanarUv(b, n)), ic = Push(m, c, n, PlanarUv(c, n));
  Tri(m, ia, ic, ib);
}

// How an own-UV part's metres stretch under `t`: u (round the part's Y axis) by the mean of its
// X and Z scale, v (along Y) by its Y scale.
Vector2 OwnUvScale(const Matrix4x4& t) {
  auto column = [&](int c) { return Vector3{t.at(0, c), t.at(1, c), t.at(2, c)}.magnitude(); };
  return {0.5f * (column(0) + column(2)), column(1)};
}

void TransformInPlace(MeshData& m, size_t firstVertex, size_t firstIndex, const Matrix4x4& t, Color tint) {
  Matrix4x4 inv = t.Inverse();
  float det = t.at(0, 0) * (t.at(1, 1) * t.at(2, 2) - t.at(1, 2) * t.at(2, 1)) -
              t.at(0, 1) * (t.at(1, 0) * t.at(2, 2) - t.at(1, 2) * t.at(2, 0)) +
              t.at(0, 2) * (t.at(1, 0) * t.at(2, 1) - t.at(1, 1) * t.at(2, 0));
  const Vector2 uvScale = OwnUvScale(t);
  for (size_t i = firstVertex; i < m.vertices.size(); ++i) {
    MeshVertex& v = m.vertices[i];
    v.position = t.MultiplyPoint(v.position);
    Vector3 n = v.normal;
    // Inverse transpose keeps normals square to surfaces under uneven scale.
    Vector3 out{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
    v.normal = out.sqrMagnitude() > 1e-20f ? out.normalized() : n;
    if (v.hasOwnUv()) {
      // The tangent is a direction on the surface: it moves with the transform, square to the
      // new normal. The metres scale like the shader scales an instance's (see scene_shaders.h).
      Vector3 tangent = t.MultiplyVector(v.tangent);
      tangent = tangent - v.normal * Vector3::Dot(v.normal, tangent);
      if (tangent.sqrMagnitude() > 1e-20f) v.tangent = tangent.normalized();
      v.uv = {v.uv.x * uvScale.x, v.uv.y * uvScale.y};
      if (det < 0) v.handedness = -v.handedness;
    }
    v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
  }
  if (det < 0)
    for (size_t i = firstIndex; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
}

float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; small outlines only.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& poly) {
  std::vector<uint32_t> left(poly.size()), out;
  for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
  size_t guard = 0;
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (Cross2(b - a, c - b) <= 1e-9f) continue;  // reflex or flat
      bool empty = true;
      for (uint32_t j : left)
        if (j != ia && j != ib && j != ic && InTriangle(poly[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: keep what was clipped
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace

MeshData BuildBevelBox(Vector3 size, float bevel) {
  MeshData m;
  const Vector3 h = size * 0.5f;
  const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
  const float k[3] = {h.x, h.y, h.z};
  // Main faces, shrunk by the bevel.
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      std::vector<Vector3> pts;
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (float su : {-1.0f, 1.0f})
        for (float sv : {-1.0f, 1.0f}) {
          Vector3 p;
          p[axis] = s * k[axis];
          p[u] = su * (k[u] - b);
          p[v] = sv * (k[v] - b);
          pts.push_back(p);
        }
      Vector3 n;
      n[axis] = s;
      ConvexFace(m, pts, n);
    }
  if (b <= 1e-6f) return m;
  // Edge strips: between the faces of axes u and v, running along the third.
  for (int along = 0; along < 3; ++along) {
    int u = (along + 1) % 3, v = (along + 2) % 3;
    for (float su : {-1.0f, 1.0f})
      for (float sv : {-1.0f, 1.0f}) {
        std::vector<Vector3> pts;
        for (float sa : {-1.0f, 1.0f}) {
          Vector3 p, q;
          p[along] = q[along] = sa * (k[along] - b);
          p[u] = su * k[u];
          p[v] = sv * (k[v] - b);
          q[u] = su * (k[u] - b);
          q[v] = sv * k[v];
          pts.push_back(p);
          pts.push_back(q);
        }
        Vector3 n;
        n[u] = su;
        n[v] = sv;
        ConvexFace(m, pts, n.normalized());
      }
  }
  // Corner triangles.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        Vector3 s{sx, sy, sz};
        std::vector<Vector3> pts;
        for (int axis = 0; axis < 3; ++axis) {
          Vector3 p{sx * (h.x - b), sy * (h.y - b), sz * (h.z - b)};
          p[axis] = s[axis] * k[axis];
          pts.push_back(p);
        }
        ConvexFace(m, pts, s.normalized());
      }
  return m;
}

MeshData BuildLathe(const std::vector<LathePoint>& profile, int segments) {
  MeshData m;
  if (profile.size() < 2 || segments < 3) return m;
  // Rings: a sharp point gives two, one with the normal of each side.
  struct Ring {
    float r, y;
    Vector2 n;
  };
  auto segNormal = [&](size_t a, size_t b) {
    Vector2 t{profile[b].radius - profile[a].radius, profile[b].y - profile[a].y};
    Vector2 n{t.y, -t.x};
    float len = n.magnitude();
    return len > 1e-9f ? n / len : Vector2{1, 0};
  };
  std::vector<Ring> rings;
  auto radius = [](float r) { return r < 1e-6f ? 0.0f : r; };  // a pole closes exactly
  const size_t last = profile.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    const LathePoint& p = profile[i];
    Vector2 before = segNormal(i == 0 ? 0 : i - 1, i == 0 ? 1 : i);
    Vector2 after = segNormal(i == last ? last - 1 : i, i == last ? last : i + 1);
    if (p.sharp && i != 0 && i != last) {
      rings.push_back({radius(p.radius), p.y, before});
      rings.push_back({radius(p.radius), p.y, after});
    } else {
      Vector2 n = before + after;
      float len = n.magnitude();
      n = len > 1e-9f ? n / len : after;
      // A closed end is a pole: its normal runs along the axis, as on a sphere.
      if (radius(p.radius) == 0 && (i == 0 || i == last)) n = {0, i == 0 ? -1.0f : 1.0f};
      rings.push_back({radius(p.radius), p.y, n});
    }
  }
  // Texture coordinates in metres: u round the widest ring (narrower rings, poles and tips
  // squeeze the texture rather than shear it), v along the profile; one seam where the ring
  // closes (its first and last vertices share a position).
  float widest = 0;
  for (const Ring& r : rings) widest = std::max(widest, r.r);
  const uint32_t row = static_cast<uint32_t>(segments) + 1;
  float v = 0;
  for (size_t i = 0; i < rings.size(); ++i) {
    if (i > 0) v += Vector2{rings[i].r - rings[i - 1].r, rings[i].y - rings[i - 1].y}.magnitude();
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(phi), sn = std::sin(phi);
      uint32_t k = Push(m, {rings[i].r * c, rings[i].y, rings[i].r * sn},
                        Vector3{rings[i].n.x * c, rings[i].n.y, rings[i].n.x * sn}, {phi * widest, v});
      // u grows with phi; cross(normal, tangent) points down the profile, v grows up it.
      m.vertices[k].tangent = {-sn, 0, c};
      m.vertices[k].handedness = -1;
    }
  }
  for (uint32_t i = 0; i + 1 < rings.size(); ++i)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = i * row + s, b = a + 1, c = a + row + 1, d = a + row;
      Tri(m, a, b, c);
      Tri(m, a, c, d);
    }
  auto cap = [&](const Ring& r, float ny) {
    if (r.r <= 1e-6f) return;
    auto centre = Push(m, {0, r.y, 0}, {0, ny, 0}, {0, 0});
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 p{r.r * std::cos(phi), r.y, r.r * std::sin(phi)};
      Push(m, p, {0, ny, 0}, {p.x, p.z});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      if (ny < 0)
        Tri(m, centre, centre + 2 + s, centre + 1 + s);
      else
        Tri(m, centre, centre + 1 + s, centre + 2 + s);
    }
  };
  cap(rings.front(), -1);
  cap(rings.back(), 1);
  return m;
}

MeshData BuildCylinder(float radiusBottom, float radiusTop, float height, int segments) {
  const float h = height * 0.5f;
  return BuildLathe({{std::max(0.0f, radiusBottom), -h}, {std::max(0.0f, radiusTop), h}}, segments);
}

MeshData BuildCapsule(float radius, float height, int segments, int rings) {
  const float half = std::max(height * 0.5f - radius, 0.0f);
  std::vector<LathePoint> profile;
  const int q = std::max(2, rings / 2);
  for (int i = 0; i <= q; ++i) {
    float a = Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(q);  // from the bottom pole
    profile.push_back({radius * std::sin(a), -half - radius * std::cos(a)});
  }
  for (int i = 0; i <= q; ++i) {
    float a = Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(q);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
  }
  return BuildLathe(profile, segments);
}

MeshData BuildEllipsoid(Vector3 radii, int segments, int rings) {
  std::vector<LathePoint> profile;
  const int n = std::max(3, rings);
  for (int i = 0; i <= n; ++i) {
    float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    profile.push_back({std::sin(a), -std::cos(a)});
  }
  MeshData unit = BuildLathe(profile, segments);
  MeshData m;
  AppendMesh(m, unit, Matrix4x4::TRS({}, Quaternion::identity(), radii));
  return m;
}

MeshData BuildExtrusion(const std::vector<Vector2>& outline, float depth) {
  MeshData m;
  if (outline.size() < 3) return m;
  std::vector<Vector2> poly = outline;
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
  if (std::fabs(area) < 1e-12f) return m;
  if (area < 0) std::reverse(poly.begin(), poly.end());
  const float z = depth * 0.5f;
  std::vector<uint32_t> tris = Triangulate(poly);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector2 a = poly[tris[i]], b = poly[tris[i + 1]], c = poly[tris[i + 2]];
    // Counter-clockwise in XY is counter-clockwise about +Z.
    FlatTri(m, {a.x, a.y, z}, {b.x, b.y, z}, {c.x, c.y, z}, {0, 0, 1});
    FlatTri(m, {a.x, a.y, -z}, {c.x, c.y, -z}, {b.x, b.y, -z}, {0, 0, -1});
  }
  for (size_t i = 0; i < poly.size(); ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Vector2 e = b - a;
    if (e.magnitude() < 1e-9f) continue;
    Vector3 n = Vector3{e.y, -e.x, 0}.normalized();
    ConvexFace(m, {{a.x, a.y, -z}, {b.x, b.y, -z}, {b.x, b.y, z}, {a.x, a.y, z}}, n);
  }
  return m;
}

void AppendMesh(MeshData& into, const MeshData& part, const Matrix4x4& transform, Color tint) {
  const size_t firstVertex = into.vertices.size(), firstIndex = into.indices.size();
  const auto base = static_cast<uint32_t>(firstVertex);
  into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
  into.indices.reserve(into.indices.size() + part.indices.size());
  for (uint32_t i : part.indices) into.indices.push_back(base + i);
  TransformInPlace(into, firstVertex, firstIndex, transform, tint);
}

}  // namespace bb
