#pragma once
// Checks for meshes made in code: closed (every edge run as often one way as the other by the
// triangles that share it, after welding equal positions), unit normals that agree with the
// winding, and an enclosed volume on the outside of the winding.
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
  return ::testing::AssertionSuccess();
}

}  // namespace bb::testing
