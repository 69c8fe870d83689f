#pragma once
// Checks for meshes made in code: closed (every edge run as often one way as the other by the
// triangles that share it, after welding equal positions), unit normals that agree with the
// winding, an enclosed volume on the outside of the winding, and own texture coordinates with a
// tangent frame the shader can follow.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/engine/render/mesh_data.h"

namespace bb::testing {

inline float SignedVolume(const MeshData& m) {
  // Engine winding is clockwise from outside, so the usual formula comes out negative.
  float v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
            c = m.vertices[m.indices[i + 2]].position;
    v -= Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0f;
  }
  return v;
}

// Own texture coordinates (mesh_data.h) a shader can follow: every such vertex has a unit
// tangent square to its normal; a triangle is wholly own-mapped or wholly box-mapped; and on
// each own-mapped triangle the directions u and v grow in, worked out from its corners, agree
// with the tangent and with cross(normal, tangent) * handedness at every corner. A triangle
// across the seam (u running back) or a flipped handedness fails.
inline ::testing::AssertionResult HasSoundTextureFrame(const MeshData& m) {
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const MeshVertex& v = m.vertices[i];
    if (!v.hasOwnUv()) continue;
    if (std::fabs(v.handedness) != 1.0f) return ::testing::AssertionFailure() << "vertex " << i << " handedness";
    if (std::fabs(v.tangent.magnitude() - 1.0f) > 1e-3f)
      return ::testing::AssertionFailure() << "vertex " << i << " tangent length " << v.tangent.magnitude();
    if (std::fabs(Vector3::Dot(v.tangent, v.normal)) > 1e-3f)
      return ::testing::AssertionFailure() << "vertex " << i << " tangent not square to its normal";
  }
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex* c[3] = {&m.vertices[m.indices[i]], &m.vertices[m.indices[i + 1]], &m.vertices[m.indices[i + 2]]};
    const int own = c[0]->hasOwnUv() + c[1]->hasOwnUv() + c[2]->hasOwnUv();
    if (own == 0) continue;
    if (own != 3) return ::testing::AssertionFailure() << "triangle " << i / 3 << " mixes own and box mapping";
    const Vector3 e1 = c[1]->position - c[0]->position, e2 = c[2]->position - c[0]->position;
    const Vector2 d1 = c[1]->uv - c[0]->uv, d2 = c[2]->uv - c[0]->uv;
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (std::fabs(det) < 1e-12f) return ::testing::AssertionFailure() << "triangle " << i / 3 << " has no UV area";
    const Vector3 du = ((e1 * d2.y) - (e2 * d1.y)) / det, dv = ((e2 * d1.x) - (e1 * d2.x)) / det;
    // Seen in each corner's tangent plane (a pole's normal runs along the axis, and squashed
    // shapes do not keep u and v square to each other, so only the sense is asked for).
    for (const MeshVertex* v : c) {
      auto along = [&](Vector3 d) { return (d - v->normal * Vector3::Dot(v->normal, d)).normalized(); };
      const Vector3 b = Vector3::Cross(v->normal, v->tangent) * v->handedness;
      if (Vector3::Dot(along(du), v->tangent) < 0)
        return ::testing::AssertionFailure() << "triangle " << i / 3 << ": u runs against the tangent";
      if (Vector3::Dot(along(dv), b) < 0)
        return ::testing::AssertionFailure() << "triangle " << i / 3 << ": v runs against the bitangent";
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult IsClosedWithNormals(const MeshData& m) {
  if (m.vertices.empty() || m.indices.empty()) return ::testing::AssertionFailure() << "empty mesh";
  if (m.indices.size() % 3) return ::testing::AssertionFailure() << "index count not a multiple of 3";
  // Weld by position: flat-shaded shapes repeat corners with different normals.
  std::map<std::tuple<long, long, long>, int> weld;
  std::vector<int> id(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const MeshVertex& v = m.vertices[i];
    if (std::fabs(v.normal.magnitude() - 1.0f) > 1e-3f)
      return ::testing::AssertionFailure() << "vertex " << i << " normal length " << v.normal.magnitude();
    auto key = std::make_tuple(std::lround(v.position.x * 1e4f), std::lround(v.position.y * 1e4f),
                               std::lround(v.position.z * 1e4f));
    id[i] = weld.emplace(key, static_cast<int>(weld.size())).first->second;
  }
  std::map<std::pair<int, int>, int> directed;
  int disagree = 0, triangles = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t t[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
    for (uint32_t k : t)
      if (k >= m.vertices.size()) return ::testing::AssertionFailure() << "index out of range";
    for (int e = 0; e < 3; ++e) {
      int a = id[t[e]], b = id[t[(e + 1) % 3]];
      if (a == b) return ::testing::AssertionFailure() << "degenerate triangle " << i / 3;
      ++directed[{a, b}];
    }
    Vector3 pa = m.vertices[t[0]].position, pb = m.vertices[t[1]].position, pc = m.vertices[t[2]].position;
    Vector3 inward = Vector3::Cross(pb - pa, pc - pa);
    Vector3 n = m.vertices[t[0]].normal + m.vertices[t[1]].normal + m.vertices[t[2]].normal;
    ++triangles;
    if (Vector3::Dot(inward, n) > 0) ++disagree;
  }
  // Each edge is run as often one way as the other: closed and consistently wound, also where
  // merged closed parts happen to touch along an edge.
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    if (back == directed.end()) return ::testing::AssertionFailure() << "open edge";
    if (back->second != count)
      return ::testing::AssertionFailure()
             << "edge wound " << count << " times one way, " << back->second << " the other";
  }
  if (disagree > 0)
    return ::testing::AssertionFailure() << disagree << " of " << triangles << " triangles face against their normals";
  if (SignedVolume(m) <= 0) return ::testing::AssertionFailure() << "inside out: volume " << SignedVolume(m);
  return HasSoundTextureFrame(m);
}

}  // namespace bb::testing
