#include "platform/engine/render/mip_chain.h"

#include <gtest/gtest.h>

using namespace bb;

TEST(MipChain, EachTexelIsTheRoundedMeanOfItsBlockPerChannel) {
  // 4x4: the four 2x2 blocks hold distinct values, so a block read from the wrong place shows.
  std::vector<uint8_t> px(4 * 4 * 4);
  auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = &px[(static_cast<size_t>(y) * 4 + x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) set(x, y, 0, 0, 0, 255);
  set(0, 0, 255, 0, 0, 0);  // top-left block: one red texel in four, alpha 3 of 4
  set(2, 0, 1, 1, 1, 255);  // top-right: two ones, two zeros: a mean of 0.5 rounds up
  set(3, 0, 1, 1, 1, 255);
  set(0, 2, 10, 20, 30, 255);  // bottom-left: all four the same
  set(1, 2, 10, 20, 30, 255);
  set(0, 3, 10, 20, 30, 255);
  set(1, 3, 10, 20, 30, 255);
  set(2, 2, 255, 255, 255, 255);  // bottom-right: 255 x 4 stays 255 (no overflow)
  set(3, 2, 255, 255, 255, 255);
  set(2, 3, 255, 255, 255, 255);
  set(3, 3, 255, 255, 255, 255);
  const std::vector<uint8_t> half = HalveRgba(px, 4);
  ASSERT_EQ(half.size(), 2u * 2 * 4);
  const std::vector<uint8_t> want = {64, 0, 0, 191, 1, 1, 1, 255, 10, 20, 30, 255, 255, 255, 255, 255};
  EXPECT_EQ(half, want);
}

TEST(MipChain, TooSmallOrShortImagesGiveNothing) {
  EXPECT_TRUE(HalveRgba(std::vector<uint8_t>(4), 1).empty());
  EXPECT_TRUE(HalveRgba(std::vector<uint8_t>(4 * 4 * 4 - 1), 4).empty());
  EXPECT_EQ(HalveRgba(std::vector<uint8_t>(2 * 2 * 4, 9), 2), std::vector<uint8_t>(4, 9));
}
