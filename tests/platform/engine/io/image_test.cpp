#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/io/image.h"

namespace bb {
namespace {

Texture Pattern(int w, int h, int channels) {
  Texture t(w, h, channels);
  for (size_t i = 0; i < t.pixels.size(); ++i) t.pixels[i] = static_cast<uint8_t>(i * 37 + 11);
  return t;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  for (int channels : {3, 4}) {
    Texture t = Pattern(17, 9, channels);
    auto png = ImageCodec::EncodePng(t);
    ASSERT_FALSE(png.empty());
    auto back = ImageCodec::Decode(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 17);
    EXPECT_EQ(back->height, 9);
    EXPECT_EQ(back->channels, channels);
    EXPECT_EQ(back->pixels, t.pixels);
  }
}

TEST(ImageTest, FileIsReplacedAndReadBack) {
  auto path = (std::filesystem::temp_directory_path() / ("bb_share_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(ImageCodec::WritePng(Pattern(4, 4, 3), path));
  ASSERT_TRUE(ImageCodec::WritePng(Pattern(8, 2, 3), path));
  auto back = ImageCodec::ReadFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 8);
  std::filesystem::remove(path);
}

TEST(ImageTest, BadInputFailsWithoutCrashing) {
  EXPECT_FALSE(ImageCodec::Decode({}));
  EXPECT_FALSE(ImageCodec::Decode({1, 2, 3, 4, 5}));
  Texture broken(4, 4, 3);
  broken.pixels.resize(5);
  EXPECT_TRUE(ImageCodec::EncodePng(broken).empty());
  EXPECT_TRUE(ImageCodec::EncodePng(Texture(2, 2, 2)).empty());
}

}  // namespace
}  // namespace bb
