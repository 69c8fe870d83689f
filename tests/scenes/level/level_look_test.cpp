// What a map's grid bakes for the renderer: occlusion beside walls and the sun's shadow heights.
#include <gtest/gtest.h>

#include "scenes/level/level_look.h"

namespace {

struct Baked {
  bb::OcclusionGrid g;
  // Texel holding world (x, z).
  size_t At(float x, float z) const {
    const int i = static_cast<int>((x - g.origin.x) / g.texel), j = static_cast<int>((z - g.origin.z) / g.texel);
    return static_cast<size_t>(j) * g.width + i;
  }
  float ShadowTop(float x, float z) const {
    return g.shadowLow + g.shadowHeights[At(x, z)] / 255.0f * (g.shadowHigh - g.shadowLow);
  }
  int Occlusion(float x, float z) const { return g.values[At(x, z)]; }
};

Baked Bake(const char* text, bb::Vector3 sun) {
  LevelMap map;
  std::string error;
  EXPECT_TRUE(ParseLevelMap(text, map, error)) << error;
  return {BakeOcclusion(map, sun)};
}

}  // namespace

// One wall cell (x -1..1) in a 7 x 1 strip; the sun travels +x, 45 degrees down: a 4 m wall throws
// a 4 m shadow east of it.
TEST(LevelLook, TheSunsShadowFallsBehindAWallAsFarAsItIsTall) {
  Baked b = Bake("cell 2\n...#...\n", {1, -1, 0});
  ASSERT_TRUE(b.g.hasShadows());
  EXPECT_NEAR(b.ShadowTop(1.2f, 0), 3.8f, 0.15f) << "at the wall's foot the shadow is nearly its height";
  EXPECT_NEAR(b.ShadowTop(3.0f, 0), 1.9f, 0.2f);  // its texel's centre is 2.1 m out
  EXPECT_LT(b.ShadowTop(5.5f, 0), 0.0f) << "past 4 m the ground is lit";
  EXPECT_LT(b.ShadowTop(-1.5f, 0), 0.0f) << "the sunny side is lit";
  EXPECT_LT(b.ShadowTop(0, 0), 0.0f) << "the wall does not shade its own top";
}

TEST(LevelLook, OcclusionDarkensBesideWallsMostInCornersAndNotInTheOpen) {
  Baked b = Bake("cell 2\n#####\n#...#\n#...#\n#...#\n#####\n", {1, -1, 0});
  const int open = b.Occlusion(0, 0), side = b.Occlusion(0, 2.8f), corner = b.Occlusion(-2.8f, 2.8f);
  EXPECT_EQ(open, 0);
  EXPECT_GT(side, 60);
  EXPECT_GT(corner, side + 30);
  // A gap does not occlude: nothing stands there.
  Baked gap = Bake("cell 2\n. .\n", {1, -1, 0});
  EXPECT_EQ(gap.Occlusion(-1.2f, 0), 0);
}

TEST(LevelLook, NoBakedShadowForASunAtTheHorizon) {
  EXPECT_FALSE(Bake("cell 2\n.#.\n", {1, 0, 0}).g.hasShadows());
  EXPECT_TRUE(Bake("cell 2\n.#.\n", {1, 0, 0}).g.valid());
}
