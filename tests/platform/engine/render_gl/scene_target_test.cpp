#include "platform/engine/render/gl/scene_target.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/hidden_window.h"

using namespace bb;

namespace {

constexpr int kW = 80, kH = 60;         // the window
constexpr int kViewW = 10, kViewH = 6;  // the view drawn below it, scaled 8x and 10x

// A different colour in every texel of the bound target, so any shift or wrong filter shows.
void FillTexels() {
  glEnable(GL_SCISSOR_TEST);
  for (int y = 0; y < kViewH; ++y)
    for (int x = 0; x < kViewW; ++x) {
      glScissor(x, y, 1, 1);
      glClearColor(static_cast<float>(x * 25) / 255, static_cast<float>(y * 40) / 255,
                   static_cast<float>((x * 7 + y * 13) % 16 * 16) / 255, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  glDisable(GL_SCISSOR_TEST);
}

std::vector<uint8_t> ReadWindow() {
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// The driver's bilinear blit of `target`'s view onto the whole window.
std::vector<uint8_t> BlitOf(const SceneTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, kViewW, kViewH, 0, 0, kW, kH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  return ReadWindow();
}

int Worst(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

}  // namespace

// The view is scaled onto the window by a draw of our own: the picture must be the one the
// driver's bilinear blit of the same target gives.
TEST(SceneTarget, ScalingMatchesTheDriversBilinearBlit) {
  std::string skip;
  Renderer* renderer = bbtest::OpenHiddenRenderer(kW, kH, {}, skip);
  if (!renderer) GTEST_SKIP() << skip;
  SceneTarget target;
  ASSERT_TRUE(target.Bind(kViewW, kViewH));
  FillTexels();
  target.Resolve(kW, kH);
  const std::vector<uint8_t> ours = ReadWindow();

  const std::vector<uint8_t> blit = BlitOf(target);

  // llvmpipe copies in rows and weighs texels in 1/256 steps (its blit in floating point): a few
  // levels apart, where the same picture one window pixel to the side is more than ten off.
  int shifted = 0;
  for (size_t i = 0; i < ours.size(); ++i)
    if (i / 4 % kW != 0) shifted = std::max(shifted, std::abs(ours[i] - blit[i - 4]));  // one pixel left
  EXPECT_LE(Worst(ours, blit), 3);
  EXPECT_GT(shifted, 10);
  // Not trivially equal: the window holds the view's gradient, not one colour.
  EXPECT_NE(ours[0], ours[(static_cast<size_t>(kH / 2) * kW + kW - 1) * 4]);

  // A new size makes new buffers and keeps scaling.
  ASSERT_TRUE(target.Bind(kViewW / 2, kViewH / 2));
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  target.Resolve(kW, kH);
  const std::vector<uint8_t> red = ReadWindow();
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  target.Release();
  bbtest::CloseHiddenRenderer(renderer);
}

// At the window's own size (what needs a depth buffer there is drawn so) the copy is exact.
TEST(SceneTarget, AnUnscaledCopyKeepsEveryPixel) {
  std::string skip;
  Renderer* renderer = bbtest::OpenHiddenRenderer(kW, kH, {}, skip);
  if (!renderer) GTEST_SKIP() << skip;
  SceneTarget target;
  ASSERT_TRUE(target.Bind(kW, kH));
  glClearColor(0.2f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  FillTexels();  // a colour a pixel in the bottom-left 10 x 6, one colour round them
  std::vector<uint8_t> held(static_cast<size_t>(kW) * kH * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, held.data());
  target.Resolve(kW, kH);
  EXPECT_EQ(ReadWindow(), held);
  // Scaled again afterwards, it filters bilinearly again.
  ASSERT_TRUE(target.Bind(kViewW, kViewH));
  FillTexels();
  target.Resolve(kW, kH);
  const std::vector<uint8_t> scaled = ReadWindow();
  EXPECT_LE(Worst(scaled, BlitOf(target)), 3);
  target.Release();
  bbtest::CloseHiddenRenderer(renderer);
}
