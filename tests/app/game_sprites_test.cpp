#include <gtest/gtest.h>

#include "app/launch/game_sprites.h"
#include "platform/engine/render/sprite_library.h"

namespace {

int Alpha(const bb::Texture& t, int x, int y) { return t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + 3]; }

// The full star is solid in the middle; the empty one only a rim with a faint
// inside; both leave the corners clear, and both are white so colour tints them.
TEST(GameSprites, FullAndEmptyStarsDifferInTheMiddleAndShareTheRim) {
  auto full = StarPicture(64, 0);
  auto empty = StarPicture(64, 3.5f);
  ASSERT_TRUE(full->valid() && empty->valid());
  EXPECT_EQ(Alpha(*full, 32, 34), 255);
  EXPECT_LT(Alpha(*empty, 32, 34), 80);
  for (auto* t : {full.get(), empty.get()}) {
    EXPECT_EQ(Alpha(*t, 1, 1), 0);
    EXPECT_EQ(Alpha(*t, 62, 62), 0);
    EXPECT_EQ(t->pixels[0], 255);
    EXPECT_GT(Alpha(*t, 32, 8), 150) << "the top point";
  }
  RegisterGameSprites();
  EXPECT_NE(bb::SpriteLibrary::Find("star"), nullptr);
  EXPECT_NE(bb::SpriteLibrary::Find("starEmpty"), nullptr);
}

}  // namespace
