#include "platform/engine/render/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/mesh_checks.h"

using namespace bb;

namespace {

struct ShapeCase {
  PrimitiveType type;
  Vector3 halfExtent;  // expected bounds are +/- this
  const char* name;
};

// Closest point on the shape's own axis (its "core"), from which a surface normal points outward.
Vector3 Core(PrimitiveType t, Vector3 p) {
  switch (t) {
    case PrimitiveType::Sphere: return {};
    case PrimitiveType::Capsule: return {0, Mathf::Clamp(p.y, -0.5f, 0.5f), 0};
    case PrimitiveType::Cylinder: return {0, std::fabs(p.y) > 0.999f && std::hypot(p.x, p.z) < 0.499f ? 0 : p.y, 0};
    default: return {};
  }
}

}  // namespace

class PrimitiveShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShape, FitsItsUnitBoundsWithValidTrianglesAndOutwardNormals) {
  const ShapeCase& c = GetParam();
  MeshData m = BuildPrimitiveMesh(c.type);
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());

  Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
    if (c.type != PrimitiveType::Plane) {
      EXPECT_GE(Vector3::Dot(v.normal, v.position - Core(c.type, v.position)), -1e-4f) << c.name;
    }
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4f) << c.name << " axis " << a;
    EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4f) << c.name << " axis " << a;
  }
  // No degenerate triangles: every one has area.
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
            d = m.vertices[m.indices[i + 2]].position;
    ASSERT_GT(Vector3::Cross(b - a, d - a).magnitude(), 1e-7f) << c.name << " triangle " << i / 3;
    // One winding for all: the face's own normal points into the shape (GL's front face on screen).
    Vector3 n =
        m.vertices[m.indices[i]].normal + m.vertices[m.indices[i + 1]].normal + m.vertices[m.indices[i + 2]].normal;
    ASSERT_LT(Vector3::Dot(Vector3::Cross(b - a, d - a), n), 0.0f)
        << c.name << " triangle " << i / 3 << " wound outward";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShape,
                         ::testing::Values(ShapeCase{PrimitiveType::Box, {0.5f, 0.5f, 0.5f}, "Box"},
                                           ShapeCase{PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, "Sphere"},
                                           ShapeCase{PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}, "Capsule"},
                                           ShapeCase{PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}, "Cylinder"},
                                           ShapeCase{PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}, "Plane"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, PlaneFacesUp) {
  for (const MeshVertex& v : BuildPrimitiveMesh(PrimitiveType::Plane).vertices) EXPECT_EQ(v.normal, Vector3::up());
}

// The round primitives carry their own texture coordinates on their curved sides (so a textured
// sphere or cylinder does not smear where box mapping would switch planes); flat faces keep box
// mapping. On the cylinder's side one metre of texture covers one metre of the unit shape.
TEST(PrimitiveMesh, RoundSidesCarryATextureFrameInMetres) {
  for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    const MeshData m = BuildPrimitiveMesh(t);
    EXPECT_TRUE(bb::testing::HasSoundTextureFrame(m)) << static_cast<int>(t);
    for (const MeshVertex& v : m.vertices) {
      const bool flat = std::fabs(v.normal.y) > 0.999f && t == PrimitiveType::Cylinder;
      ASSERT_EQ(v.hasOwnUv(), !flat) << static_cast<int>(t);
    }
  }
  const MeshData cylinder = BuildPrimitiveMesh(PrimitiveType::Cylinder);
  float uMax = 0, vMax = 0;
  for (const MeshVertex& v : cylinder.vertices)
    if (v.hasOwnUv()) uMax = std::max(uMax, v.uv.x), vMax = std::max(vMax, v.uv.y);
  EXPECT_NEAR(uMax, Mathf::PI, 1e-4f);  // round the unit cylinder: pi metres
  EXPECT_NEAR(vMax, 2.0f, 1e-4f);       // and two metres tall
  for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Plane})
    for (const MeshVertex& v : BuildPrimitiveMesh(t).vertices) ASSERT_FALSE(v.hasOwnUv()) << "box-mapped";
}
