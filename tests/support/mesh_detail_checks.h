#pragma once
// Checks for a mesh's coarser versions (MeshDetail): each a closed model of the same thing, no finer
// than the one before, within 1.5 cm (5% of a large shape) of the full one's size, and the coarsest
// the shadow map's stand-in, so a switch changes facets only.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/render/mesh.h"
#include "support/mesh_checks.h"

namespace bb::testing {

// Farther off a model is drawn from coarser versions, and the shadow map always draws the coarsest:
// each must still be a closed model of the same thing, so a switch changes facets only. Returns the
// triangles of each version.
inline std::array<long, 3> ExpectCoarserVersionsOfTheSameShape(const Mesh& full, const std::string& name) {
  std::array<long, 3> triangles{full.triangleCount(), 0, 0};
  const MeshDetail& detail = full.detail();
  EXPECT_EQ(detail.lods.size(), 2u) << name;
  if (detail.lods.size() != 2u) return triangles;
  EXPECT_EQ(detail.shadow, detail.lods.back().mesh) << name << ": the shadow map draws the coarsest version";
  EXPECT_LT(detail.lods[0].distance, detail.lods[1].distance) << name;
  const Mesh* finer = &full;
  for (size_t l = 0; l < detail.lods.size(); ++l) {
    const Mesh& lod = *detail.lods[l].mesh;
    const std::string what = name + " version " + std::to_string(l + 1);
    EXPECT_TRUE(bb::testing::IsClosedWithNormals(lod.data())) << what;
    EXPECT_LT(lod.triangleCount(), full.triangleCount()) << what;
    EXPECT_LE(lod.triangleCount(), finer->triangleCount()) << what;  // a model of plain boxes has no less to give
    for (int axis = 0; axis < 3; ++axis) {
      // Within 1.5 cm, or 5% of a large shape (whose coarse facets lie further inside its curve).
      const float slack = std::max(0.015f, 0.05f * (full.boundsMax()[axis] - full.boundsMin()[axis]));
      EXPECT_NEAR(lod.boundsMin()[axis], full.boundsMin()[axis], slack) << what;
      EXPECT_NEAR(lod.boundsMax()[axis], full.boundsMax()[axis], slack) << what;
    }
    EXPECT_TRUE(lod.detail().lods.empty()) << what << " carries no versions of its own";
    triangles[l + 1] = lod.triangleCount();
    finer = &lod;
  }
  return triangles;
}

}  // namespace bb::testing
