#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/engine/render/mip_chain.h"
#include "platform/engine/render/texture_synth.h"
#include "support/hidden_window.h"

using namespace bb;

namespace {

std::vector<uint8_t> ReadLevel(int level, int size) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

}  // namespace

// The surfaces' levels are averaged on the CPU instead of by glGenerateMipmap: they must be the
// picture the driver would have made, to its rounding.
TEST(MipLevels, MatchTheDriversOwnMipmapsToOneStep) {
  std::string skip;
  Renderer* renderer = bbtest::OpenHiddenRenderer(64, 64, {}, skip);
  if (!renderer) GTEST_SKIP() << skip;
  MaterialParams m;
  m.pattern = SurfacePattern::Brick;
  m.seed = 3;
  m.baseColor = {0.7f, 0.3f, 0.2f, 1};
  m.accentColor = {0.8f, 0.8f, 0.7f, 1};
  constexpr int kSize = 64;
  const SurfaceTextures t = GenerateSurface(m, kSize);
  ASSERT_TRUE(t.valid());
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Each level from the driver's level above differs by at most one step (the driver filters in
  // two rounded passes); down the chain the steps may add up to two.
  std::vector<uint8_t> ours = t.pixels;
  int level = 1;
  for (int s = kSize; s > 1; ++level) {
    SCOPED_TRACE(level);
    const std::vector<uint8_t> fromDriversAbove = HalveRgba(ReadLevel(level - 1, s), s);
    ours = HalveRgba(ours, s);
    s /= 2;
    const std::vector<uint8_t> driver = ReadLevel(level, s);
    ASSERT_EQ(driver.size(), ours.size());
    ASSERT_EQ(driver.size(), fromDriversAbove.size());
    int filter = 0, chain = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      filter = std::max(filter, std::abs(fromDriversAbove[i] - driver[i]));
      chain = std::max(chain, std::abs(ours[i] - driver[i]));
    }
    EXPECT_LE(filter, 1);
    EXPECT_LE(chain, 2);
  }
  EXPECT_EQ(level, 7);  // 32, 16, 8, 4, 2, 1
  glDeleteTextures(1, &id);
  bbtest::CloseHiddenRenderer(renderer);
}
