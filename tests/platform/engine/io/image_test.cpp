/*
 * Checks that pictures survive encoding and decoding, in memory and through a file, and that
 * damaged or oversized input gives an empty result. The later tests patch the bytes of a valid
 * PNG, so only the altered part is wrong.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/io/image.h"

namespace bb {
namespace {

Texture Pattern(int w, int h, int channels) {
  Texture t(w, h, channels);
  // The values wrap at 256 (index 7 gives 270, stored as 14). As 37 is odd, they repeat only after
  // 256 bytes, so shifted data is noticed.
  for (size_t i = 0; i < t.pixels.size(); ++i) t.pixels[i] = static_cast<uint8_t>(i * 37 + 11);
  return t;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  for (int channels : {3, 4}) {
    // A row of 17 pixels in three channels is 51 bytes, not a multiple of four, so row padding
    // would show.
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
  // The process id keeps test runs at the same time from sharing a file.
  auto path = (std::filesystem::temp_directory_path() / ("bb_share_" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(ImageCodec::WritePng(Pattern(4, 4, 3), path));
  // The other width shows which write is read back: 8 for the second, 4 for the first.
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
  // A 4x4 picture in three channels needs 48 bytes, so the encoder must notice the short buffer.
  broken.pixels.resize(5);
  EXPECT_TRUE(ImageCodec::EncodePng(broken).empty());
  EXPECT_TRUE(ImageCodec::EncodePng(Texture(2, 2, 2)).empty());
}

}  // namespace
}  // namespace bb

namespace {

// A small PNG, then the header patched or a chunk appended.
std::vector<uint8_t> SmallPng() {
  bb::Texture t(2, 2, 3);
  return bb::ImageCodec::EncodePng(t);
}

TEST(ImageTest, AHeaderDeclaringAHugePictureIsRefusedBeforeDecoding) {
  struct Case {
    uint32_t width, height;
    bool decodes;
  };
  // The last case is just one row more than 4096x4096.
  for (Case c : {Case{2, 2, true}, Case{16000, 16000, false}, Case{49407, 4352, false}, Case{4096, 4097, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto png = SmallPng();
    for (int i = 0; i < 4; ++i) {
      // Width sits at byte 16 and height at 20, highest byte first, so 4097 is written as 0, 0,
      // 16, 1.
      png[16 + i] = static_cast<uint8_t>(c.width >> (24 - 8 * i));
      png[20 + i] = static_cast<uint8_t>(c.height >> (24 - 8 * i));
    }
    int w = 0, h = 0;
    ASSERT_TRUE(bb::ImageCodec::ReadSize(png.data(), png.size(), w, h));
    EXPECT_EQ(static_cast<uint32_t>(w), c.width);
    EXPECT_EQ(bb::ImageCodec::Decode(png).has_value(), c.decodes);
  }
  // Four pixels against a cap of three.
  EXPECT_FALSE(bb::ImageCodec::Decode(SmallPng(), 3)) << "a caller's own smaller cap holds";
}

TEST(ImageTest, AChunkLongerThanTheFileIsRefusedWithoutTakingItsLength) {
  // Found by fuzzing: a 93-byte file whose chunk declares 2 GB made the decoder allocate 2 GB.
  auto png = SmallPng();
  png.resize(png.size() - 12);  // drop IEND
  // Four length bytes, the type IDAT, then only four bytes of data.
  for (int b : {0x7f, 0xff, 0xff, 0xf0, int{'I'}, int{'D'}, int{'A'}, int{'T'}, 1, 2, 3, 4})
    png.push_back(static_cast<uint8_t>(b));
  EXPECT_FALSE(bb::ImageCodec::Decode(png));
}

}  // namespace
