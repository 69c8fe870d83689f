#include "platform/engine/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/render/mesh.h"
#include "support/mesh_checks.h"

using namespace bb;
using bb::testing::IsClosedWithNormals;
using bb::testing::SignedVolume;

namespace {

struct ShapeCase {
  const char* name;
  std::function<MeshData()> build;
  float volume;  // expected, 0 = only check closedness
  float tolerance;
};

MeshData Merged() {
  MeshData m;
  AppendMesh(m, BuildBevelBox({1, 1, 1}, 0.1f), Vector3{2, 0, 0});
  AppendMesh(m, BuildCylinder(0.2f, 0.2f, 1), Vector3{-2, 0, 0}, Quaternion::Euler(90, 0, 0), {1, 3, 1});
  AppendMesh(m, BuildEllipsoid({1, 1, 1}), Vector3{0, 3, 0}, {}, {-1, 1, 1});  // mirrored
  return m;
}

const float kPi = Mathf::PI;

}  // namespace

class ClosedShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedShape, IsClosedFacesOutwardAndHoldsItsVolume) {
  const ShapeCase& c = GetParam();
  MeshData m = c.build();
  ASSERT_TRUE(IsClosedWithNormals(m)) << c.name;
  if (c.volume > 0) {
    EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedShape,
    ::testing::Values(ShapeCase{"PlainBox",
                                [] {
                                  return BuildBevelBox({1, 2, 3}, 0);
                                },
                                6.0f, 1e-4f},
                      // A 45-degree chamfer of b on every edge of a unit cube removes 12 prisms and adds back corners.
                      ShapeCase{"BevelBox",
                                [] {
                                  return BuildBevelBox({1, 1, 1}, 0.1f);
                                },
                                1.0f - 12 * 0.5f * 0.01f * 0.8f - 8 * 0.01f * 0.1f / 6 * 3 + 8 * 0.001f / 6 * 3, 0.02f},
                      ShapeCase{"HugeBevelIsClamped",
                                [] {
                                  return BuildBevelBox({1, 0.2f, 1}, 5);
                                },
                                0, 0},
                      ShapeCase{"Cylinder", [] { return BuildCylinder(0.5f, 0.5f, 2, 48); }, kPi * 0.25f * 2, 0.01f},
                      ShapeCase{"Cone", [] { return BuildCylinder(0.5f, 0, 1, 48); }, kPi * 0.25f / 3, 0.01f},
                      ShapeCase{"Capsule", [] { return BuildCapsule(0.5f, 2, 48, 24); },
                                kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f, 0.02f},
                      ShapeCase{"Ellipsoid",
                                [] {
                                  return BuildEllipsoid({1, 2, 0.5f}, 48, 24);
                                },
                                4.0f / 3 * kPi, 0.02f},
                      ShapeCase{"LatheWithCrease",
                                [] {
                                  return BuildLathe({{0.3f, 0}, {0.3f, 1, true}, {0.1f, 1.2f, true}, {0.1f, 2}}, 24);
                                },
                                0, 0},
                      ShapeCase{"ConcaveExtrusion",  // an L, wound clockwise on purpose
                                [] {
                                  return BuildExtrusion({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 0.5f);
                                },
                                3 * 0.5f, 1e-4f},
                      ShapeCase{"MergedAndMirrored", Merged, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendMesh, MovesScalesAndPaintsThePart) {
  MeshData m;
  AppendMesh(m, BuildBevelBox({1, 1, 1}, 0), Vector3{0, 5, 0}, Quaternion::identity(), {2, 1, 1}, {0.5f, 1, 1, 1});
  AppendMesh(m, BuildBevelBox({1, 1, 1}, 0), Vector3{0, -5, 0});
  ASSERT_TRUE(IsClosedWithNormals(m));
  Mesh mesh(m);
  EXPECT_NEAR(mesh.boundsMin().x, -1.0f, 1e-5f);
  EXPECT_NEAR(mesh.boundsMax().y, 5.5f, 1e-5f);
  EXPECT_NEAR(mesh.boundsMin().y, -5.5f, 1e-5f);
  EXPECT_FLOAT_EQ(m.vertices.front().color.r, 0.5f);
  EXPECT_FLOAT_EQ(m.vertices.back().color.r, 1.0f);
}

TEST(AppendMesh, NormalsStaySquareToSurfacesUnderUnevenScale) {
  // A sphere squashed to a disc: its normals must turn towards the flat sides, not stay radial.
  MeshData m;
  AppendMesh(m, BuildEllipsoid({1, 1, 1}), Vector3{}, Quaternion::identity(), {4, 1, 1});
  for (const MeshVertex& v : m.vertices) {
    Vector3 expected = Vector3{v.position.x / 16, v.position.y, v.position.z}.normalized();
    ASSERT_GT(Vector3::Dot(v.normal, expected), 0.99f);  // radial ones would be far off
  }
}

TEST(MeshHandle, IdsAreUniqueAndFreedMeshesAreReportedOnlyWhileListened) {
  (void)TakeReleasedMeshes();
  uint64_t quiet;
  {
    MeshHandle a = MakeMesh(BuildBevelBox({1, 1, 1}, 0));
    quiet = a->id();
  }
  EXPECT_TRUE(TakeReleasedMeshes().empty()) << "nobody listens in a headless run";
  ListenForReleasedMeshes(true);
  uint64_t gone;
  {
    MeshHandle a = MakeMesh(BuildBevelBox({1, 1, 1}, 0));
    MeshHandle shared = a;
    gone = a->id();
    EXPECT_NE(gone, quiet);
    a.reset();
    EXPECT_TRUE(TakeReleasedMeshes().empty()) << "still held";
  }
  EXPECT_EQ(TakeReleasedMeshes(), std::vector<uint64_t>{gone});
  ListenForReleasedMeshes(false);
}
