#include <gtest/gtest.h>

#include "app/launch/game_sprites.h"
#include "platform/engine/render/sprite_library.h"
#include "scenes/art/interface_icons.h"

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

namespace {

// Each icon is its own white shape on a clear ground, registered by name; the tell-tale pixel
// of each shape is where it should be.
TEST(InterfaceIcons, EachIconIsItsOwnShapeAndIsRegisteredByName) {
  struct Probe {
    const char* name;
    int x, y;  // a pixel inside the shape, on 64 x 64
    bool inside;
  };
  const Probe probes[] = {
      {"health", 32, 32, true},  {"health", 8, 8, false},    {"pause", 21, 32, true}, {"pause", 32, 32, false},
      {"video", 10, 32, true},   {"video", 34, 32, false},   {"lock", 32, 52, true},  {"lock", 32, 40, false},
      {"zoom", 50, 50, true},    {"zoom", 33, 33, false},    {"star", 32, 34, true},  {"star", 4, 60, false},
      {"reload", 13, 32, true},  {"reload", 32, 32, false},  {"next", 54, 32, true},  {"ammo", 16, 40, true},
      {"reticle", 32, 32, true}, {"reticle", 20, 20, false},
  };
  for (const Probe& p : probes) {
    auto t = InterfaceIcon(p.name);
    ASSERT_TRUE(t && t->valid()) << p.name;
    if (p.inside)
      EXPECT_GT(Alpha(*t, p.x, p.y), 200) << p.name << " at " << p.x << "," << p.y;
    else
      EXPECT_LT(Alpha(*t, p.x, p.y), 40) << p.name << " at " << p.x << "," << p.y;
  }
  std::vector<std::vector<uint8_t>> seen;
  for (std::string_view n : InterfaceIconNames()) {
    auto t = InterfaceIcon(n);
    ASSERT_NE(t, nullptr) << n;
    EXPECT_EQ(t->pixels[0], 255) << "white, so the image colour tints it";
    EXPECT_EQ(Alpha(*t, 0, 0), 0) << n;
    for (const auto& other : seen) EXPECT_NE(other, t->pixels) << n;
    seen.push_back(t->pixels);
  }
  EXPECT_EQ(InterfaceIcon("nope"), nullptr);
  RegisterGameSprites();
  for (std::string_view n : InterfaceIconNames())
    EXPECT_NE(bb::SpriteLibrary::Find("icon/" + std::string(n)), nullptr) << n;
}

}  // namespace
