/*
 * Checks the meshes made by the builders and by AppendMesh, as well as the reporting of freed
 * meshes. Two parameterised suites run tables of shapes: ClosedShape asks for a closed surface
 * and, where given, the right volume, and RoundSide asks that texture coordinates run on without
 * breaks. The tables hold build functions and not meshes, so a shape is built inside the test that
 * examines it. The remaining tests cover placement, colour, normals, texture scale and mesh ids.
 */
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
  // A fraction of the volume, not an absolute error: 0.02 allows 2 percent.
  float tolerance;
};

// Puts a plain, a turned and stretched, and a mirrored part into one mesh. A mirror reverses the
// winding of triangles, so the append has to turn them back or that part would face inwards.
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

// The volumes are those of the ideal shapes, while a ring of 48 flat sides holds about 0.3 percent
// less than its circle, hence tolerances of 1 or 2 percent for round shapes. The capsule's height
// of 2 includes its caps: with radius 0.5 that leaves a cylinder of length 1 plus one whole
// sphere.
INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedShape,
    ::testing::Values(ShapeCase{"PlainBox",
                                [] {
                                  // The sizes are full edge lengths: 1 * 2 * 3 = 6.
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
                                  // The bevel of 5 is far more than half the thinnest side, 0.1,
                                  // so without a limit the faces would turn inside out.
                                  return BuildBevelBox({1, 0.2f, 1}, 5);
                                },
                                0, 0},
                      ShapeCase{"Cylinder", [] { return BuildCylinder(0.5f, 0.5f, 2, 48); }, kPi * 0.25f * 2, 0.01f},
                      ShapeCase{"Cone", [] { return BuildCylinder(0.5f, 0, 1, 48); }, kPi * 0.25f / 3, 0.01f},
                      ShapeCase{"Capsule", [] { return BuildCapsule(0.5f, 2, 48, 24); },
                                kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f, 0.02f},
                      ShapeCase{"Ellipsoid",
                                [] {
                                  // Here the sizes are radii, unlike the box's: 4/3 * pi * 1 * 2 *
                                  // 0.5 gives the expected volume.
                                  return BuildEllipsoid({1, 2, 0.5f}, 48, 24);
                                },
                                4.0f / 3 * kPi, 0.02f},
                      // Far-away versions of parts: a few facets round a squashed blob.
                      ShapeCase{"CoarseSquashedBlob",
                                [] {
                                  return BuildEllipsoid({0.1f, 0.02f, 0.05f}, 4, 3);
                                },
                                0, 0},
                      ShapeCase{"LatheWithCrease",
                                [] {
                                  // The points are radius and height from bottom to top, and true
                                  // marks a sharp edge at that ring.
                                  return BuildLathe({{0.3f, 0}, {0.3f, 1, true}, {0.1f, 1.2f, true}, {0.1f, 2}}, 24);
                                },
                                0, 0},
                      ShapeCase{"ConcaveExtrusion",  // an L, wound clockwise on purpose
                                [] {
                                  // The L is a 2 by 2 square less a 1 by 1 corner, area 3, so a
                                  // depth of 0.5 gives 1.5. Its winding must not matter: the
                                  // result has to face outwards either way.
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
  // The first box is doubled along x, from 0.5 to 1 either side. In y the boxes reach 5 + 0.5 and
  // -5 - 0.5, so the move is not scaled.
  EXPECT_NEAR(mesh.boundsMin().x, -1.0f, 1e-5f);
  EXPECT_NEAR(mesh.boundsMax().y, 5.5f, 1e-5f);
  EXPECT_NEAR(mesh.boundsMin().y, -5.5f, 1e-5f);
  // Parts are appended in order, so the front vertex belongs to the painted box and the back one
  // to the box left at the default colour.
  EXPECT_FLOAT_EQ(m.vertices.front().color.r, 0.5f);
  EXPECT_FLOAT_EQ(m.vertices.back().color.r, 1.0f);
}

TEST(AppendMesh, NormalsStaySquareToSurfacesUnderUnevenScale) {
  // A sphere squashed to a disc: its normals must turn towards the flat sides, not stay radial.
  MeshData m;
  AppendMesh(m, BuildEllipsoid({1, 1, 1}), Vector3{}, Quaternion::identity(), {4, 1, 1});
  for (const MeshVertex& v : m.vertices) {
    // The stretched sphere satisfies x²/16 + y² + z² = 1, and its normal follows the gradient of
    // that, (x/16, y, z).
    Vector3 expected = Vector3{v.position.x / 16, v.position.y, v.position.z}.normalized();
    ASSERT_GT(Vector3::Dot(v.normal, expected), 0.99f);  // radial ones would be far off
  }
}

// Released ids are gathered in one list for the whole program. The test therefore takes out what
// is already there first, and switches listening off at the end so that later tests do not fill
// the list.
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
    // Drops one of two holders; the mesh is freed, and its id reported, when `shared` leaves the
    // scope.
    a.reset();
    EXPECT_TRUE(TakeReleasedMeshes().empty()) << "still held";
  }
  EXPECT_EQ(TakeReleasedMeshes(), std::vector<uint64_t>{gone});
  ListenForReleasedMeshes(false);
}

namespace {

// dP/du and dP/dv of a triangle: how far one metre of texture reaches on the surface.
std::pair<Vector3, Vector3> UvGradients(const MeshData& m, size_t tri) {
  // `tri` is the position of the triangle's first index, a multiple of 3, not the triangle's
  // number.
  const MeshVertex &a = m.vertices[m.indices[tri]], &b = m.vertices[m.indices[tri + 1]],
                   &c = m.vertices[m.indices[tri + 2]];
  const Vector3 e1 = b.position - a.position, e2 = c.position - a.position;
  const Vector2 d1 = b.uv - a.uv, d2 = c.uv - a.uv;
  // Solves e1 = du * d1.x + dv * d1.y and the same for e2. With texture edges (1, 0) and (0, 1)
  // the determinant is 1 and the results are e1 and e2 themselves. A triangle without area in the
  // texture gives 0 here and no usable result, so callers must pass ones with real coordinates.
  const float det = d1.x * d2.y - d2.x * d1.y;
  return {(e1 * d2.y - e2 * d1.y) / det, (e2 * d1.x - e1 * d2.x) / det};
}

struct RoundCase {
  const char* name;
  std::function<MeshData()> build;
  float circumference;  // of the texture round the widest ring, in metres
  bool exactMetres;     // one radius all along
};

const RoundCase kRoundCases[] = {
    {"Cylinder", [] { return BuildCylinder(0.3f, 0.3f, 2, 16); }, 2 * kPi * 0.3f, true},
    {"CylinderTurnedAndStretched",
     [] {
       MeshData m;
       // Scaling by 2 across the axis makes the radius 0.6, so the texture must go round in 2 * pi
       // * 0.6 metres, not the 0.3 it was built with.
       AppendMesh(m, BuildCylinder(0.3f, 0.3f, 2, 16), Vector3{1, 2, 3}, Quaternion::Euler(90, 30, 0), {2, 3, 2});
       return m;
     },
     2 * kPi * 0.6f, true},
    {"CylinderMirrored",
     [] {
       MeshData m;
       AppendMesh(m, BuildCylinder(0.3f, 0.3f, 2, 16), Vector3{}, Quaternion::Euler(0, 0, 45), {-1, 1, 1});
       return m;
     },
     2 * kPi * 0.3f, true},
    {"Capsule", [] { return BuildCapsule(0.2f, 1, 12, 8); }, 2 * kPi * 0.2f, false},
    {"Ellipsoid",
     [] {
       // The widest ring is an oval with radii 1 and 0.5; its texture length is taken from their
       // mean, 0.75.
       return BuildEllipsoid({1, 2, 0.5f}, 16, 10);
     },
     2 * kPi * 0.75f, false},
    {"LatheWithCrease",
     [] {
       return BuildLathe({{0.3f, 0}, {0.3f, 1, true}, {0.1f, 1.2f, true}, {0.1f, 2}}, 24);
     },
     2 * kPi * 0.3f, false},
};

}  // namespace

class RoundSide : public ::testing::TestWithParam<RoundCase> {};

// Vertices at one point share their texture coordinates, except across the seam (u one
// circumference apart) and at a pole (every u meets there).
TEST_P(RoundSide, TextureIsContinuousExceptAtTheSeam) {
  const RoundCase& c = GetParam();
  const MeshData m = c.build();
  ASSERT_TRUE(IsClosedWithNormals(m)) << c.name;
  int own = 0, seams = 0;
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const MeshVertex& a = m.vertices[i];
    if (!a.hasOwnUv()) continue;
    ++own;
    // Compares each pair once. The cost grows with the square of the vertex count, which is why
    // the shapes in the table are coarse.
    for (size_t j = i + 1; j < m.vertices.size(); ++j) {
      const MeshVertex& b = m.vertices[j];
      if (!b.hasOwnUv() || (a.position - b.position).magnitude() > 1e-5f) continue;
      const Vector2 d = a.uv - b.uv;
      if (d.magnitude() < 1e-4f) continue;
      // Triangles that meet at a pole come from different directions round the axis, so their
      // tangents differ there; along a seam they agree.
      const bool pole = (a.tangent - b.tangent).magnitude() > 1e-3f;  // a ring shrunk to a point
      // At a seam v matches and u differs by one whole turn, about 1.885 for a radius of 0.3.
      const bool seam = std::fabs(d.y) < 1e-4f && std::fabs(std::fabs(d.x) - c.circumference) < 1e-3f;
      if (seam) ++seams;
      ASSERT_TRUE(seam || pole) << c.name << ": vertices " << i << " and " << j << " meet with uv (" << a.uv.x << ", "
                                << a.uv.y << ") and (" << b.uv.x << ", " << b.uv.y << ")";
    }
  }
  // Without these two counts a mesh with no coordinates of its own would pass, as the loop would
  // skip all its vertices.
  EXPECT_GT(own, 0) << c.name << " carries no coordinates of its own";
  EXPECT_GT(seams, 0) << c.name << " has no seam: u does not go once round";
}

// Straight round sides, moved, turned, stretched or mirrored: one metre of texture is one metre
// of surface (narrower rings squeeze it, so only shapes of one radius are asked).
TEST(RoundSides, TextureKeepsItsScaleInMetres) {
  for (const RoundCase& c : kRoundCases) {
    if (!c.exactMetres) continue;
    const MeshData m = c.build();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      if (!m.vertices[m.indices[t]].hasOwnUv()) continue;
      auto [du, dv] = UvGradients(m, t);
      // A flat side of a 16-sided ring is about 0.6 percent shorter than the arc its texture is
      // measured along, so the length comes out near 0.994 and the tolerance of 0.02 covers it.
      EXPECT_NEAR(du.magnitude(), 1.0f, 0.02f) << c.name << " triangle " << t / 3;
      EXPECT_NEAR(dv.magnitude(), 1.0f, 0.02f) << c.name << " triangle " << t / 3;
    }
  }
}

// The name becomes part of the test's name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Builders, RoundSide, ::testing::ValuesIn(kRoundCases),
                         [](const auto& info) { return std::string(info.param.name); });
