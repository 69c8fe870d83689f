/*
 * Checks that procedural surface pixels depend only on their parameters and size, vary enough to
 * look like a material, and repeat without a visible seam. Results are mostly compared by hash, so
 * a single differing value is enough to fail. The cache test takes a directly generated surface as
 * its reference, then loads the same parameters through the disk cache with the file absent,
 * present, altered and cut short, expecting the same hash each time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/io/paths.h"
#include "platform/engine/render/surface_cache.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;

namespace {

MaterialParams Surface(SurfacePattern p, uint32_t seed) {
  MaterialParams m;
  m.pattern = p;
  m.seed = seed;
  m.baseColor = {0.6f, 0.5f, 0.4f, 1};
  m.accentColor = {0.3f, 0.3f, 0.3f, 1};
  return m;
}

const SurfacePattern kPatterns[] = {SurfacePattern::Stone,  SurfacePattern::Plaster,     SurfacePattern::Brick,
                                    SurfacePattern::Planks, SurfacePattern::MetalPlates, SurfacePattern::Dirt,
                                    SurfacePattern::Tiles,  SurfacePattern::Water};

}  // namespace

TEST(TextureSynth, EachPatternIsTheSameForASeedAndOtherForAnother) {
  for (SurfacePattern p : kPatterns) {
    SCOPED_TRACE(static_cast<int>(p));
    SurfaceTextures a = GenerateSurface(Surface(p, 7), 64), b = GenerateSurface(Surface(p, 7), 64);
    ASSERT_TRUE(a.valid());
    EXPECT_EQ(SurfaceHash(a), SurfaceHash(b));
    EXPECT_NE(SurfaceHash(a), SurfaceHash(GenerateSurface(Surface(p, 8), 64)));
    // Not a flat fill: brighter and darker texels or both colours, and the normals lean somewhere.
    int lo = 255, hi = 0, leaning = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
      const int tone = a.pixels[i + 2] + a.pixels[i + 3];
      lo = std::min(lo, tone);
      hi = std::max(hi, tone);
      // The first byte counts as level near 128: 134 does not lean, 135 does. More than 64 of the
      // 4096 texels must lean.
      leaning += std::abs(a.pixels[i] - 128) > 6;
    }
    EXPECT_GT(hi - lo, 20);
    EXPECT_GT(leaning, 64);
  }
}

TEST(TextureSynth, PinnedPixelsForOneSeed) {
  // A change to the generator shows here: bump its version so cached files are made again.
  EXPECT_EQ(SurfaceHash(GenerateSurface(Surface(SurfacePattern::Stone, 1), 32)), 0xf49319f13202bdd0ULL);
}

TEST(TextureSynth, TilesWithoutASeam) {
  // Opposite edges are as alike as neighbouring rows inside the picture.
  for (SurfacePattern p : kPatterns) {
    SurfaceTextures t = GenerateSurface(Surface(p, 3), 64);
    auto row = [&](int y, int x) { return static_cast<int>(t.pixels[(static_cast<size_t>(y) * 64 + x) * 4 + 3]); };
    long edge = 0, inside = 0;
    for (int x = 0; x < 64; ++x) {
      edge += std::abs(row(0, x) - row(63, x));
      inside += std::abs(row(31, x) - row(32, x));
    }
    // Rows 63 and 0 touch when the picture repeats. The 64 * 12 term allows an average difference
    // of 12 per texel even where rows 31 and 32 are identical; with 10 per texel inside, the edge
    // may reach just under 42.
    EXPECT_LT(edge, inside * 3 + 64 * 12) << static_cast<int>(p);
  }
}

TEST(TextureSynth, NoPatternNoPixels) {
  EXPECT_FALSE(GenerateSurface(MaterialParams{}).valid());
  // A real pattern still gives nothing at size 4, so callers must check valid() before reading
  // pixels.
  EXPECT_FALSE(GenerateSurface(Surface(SurfacePattern::Stone, 1), 4).valid());
}

TEST(SurfaceCache, SecondLoadReadsTheFileAndADamagedFileIsMadeAgain) {
  TestWorld tw;
  auto dir = bbtest::FreshTestFolder("bb_surface_cache_");
  // Set before the first load, so that the cache file is written to this test's own folder.
  Paths::SetDataDirOverride(dir.string());
  MaterialParams m = Surface(SurfacePattern::Brick, 11);
  const uint64_t want = SurfaceHash(GenerateSurface(m, 32));
  EXPECT_EQ(SurfaceHash(LoadSurface(m, 32)), want);
  const std::string path = SurfaceCachePath(m, 32);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(SurfaceHash(LoadSurface(m, 32)), want);
  {
    // Opening for both reading and writing keeps the existing contents, so only two bytes change
    // and the length stays the same. The inner scope closes the stream, which flushes them to disk
    // before the next load.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f.put('\x55').put('\x66');
  }
  EXPECT_EQ(SurfaceHash(LoadSurface(m, 32)), want);
  EXPECT_TRUE(tw.Logged("Surface cache file " + path + " is damaged; making it again"));
  // The other kind of damage: a file cut to 10 bytes, far too short for 32 x 32 texels of four
  // bytes.
  std::filesystem::resize_file(path, 10);
  EXPECT_EQ(SurfaceHash(LoadSurface(m, 32)), want);
  // Colours are not in the pixels, so another colour shares the file; another seed does not.
  m.baseColor = {0.1f, 0.1f, 0.9f, 1};
  EXPECT_EQ(SurfaceCachePath(m, 32), path);
  m.seed = 12;
  EXPECT_NE(SurfaceCachePath(m, 32), path);
  Paths::SetDataDirOverride("");
  std::filesystem::remove_all(dir);
}
