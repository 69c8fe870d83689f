// The real game in its window (Xvfb, or SDL's offscreen driver without a
// display), driven through the drive mode: the captured frames must show a
// scene, the head-up display's texts, and a different view after a turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/launch/game_start.h"
#include "app/window/window_loop.h"
#include "game/settings/settings.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/image.h"
#include "platform/engine/io/prefs.h"
#include "support/offscreen_video.h"
#include "support/test_folder.h"

using namespace bb;

namespace {

struct Rgb {
  float r, g, b;
};

Rgb At(const Texture& t, int x, int y) {
  const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * t.channels];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// Pixels of the box (fractions of the frame) that pass `test`.
int Count(const Texture& t, float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& test) {
  int n = 0;
  for (int y = static_cast<int>(y0 * t.height); y < static_cast<int>(y1 * t.height); ++y)
    for (int x = static_cast<int>(x0 * t.width); x < static_cast<int>(x1 * t.width); ++x) n += test(At(t, x, y));
  return n;
}

class WindowGame : public ::testing::Test {
 protected:
  void SetUp() override {
    bbtest::UseOffscreenVideoWithoutDisplay();
    dir_ = bbtest::FreshTestFolder("bb_window_game_");
  }
  void TearDown() override {
    SaveGame::Close();
    PlayerPrefs::Close();
    Settings::Reset();
    Time::timeScale = 1;
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(WindowGame, MazeWallFramesShowTheSceneTheHudAndTheTurn) {
  std::ofstream(Path("settings.json")) << R"({"timeServerUrl":"http://127.0.0.1:9/","languageOverride":"en_US"})";
  std::ofstream(Path("drive.jsonl"))
      << R"({"cmd":"until","name":"chooseWeaponABtn","prop":"active","equals":true,"timeout":10})"
         "\n"
      << R"({"cmd":"click","name":"chooseWeaponABtn"})"
         "\n"
      << R"({"cmd":"click","name":"chooseWeaponBBtn"})"
         "\n"
      << R"({"cmd":"click","name":"CloseChooseWeaponBtn"})"
         "\n"
      << R"({"cmd":"wait","seconds":1})"
         "\n"
      << R"({"cmd":"screenshot","file":")" << Path("a.png") << "\"}\n"
      << R"({"cmd":"until","name":"skeletonTemplate","prop":"active","equals":true,"timeout":10})"
         "\n"
      << R"({"cmd":"look_at","name":"skeletonTemplate"})"
         "\n"
      << R"({"cmd":"frames","n":2})"
         "\n"
      << R"({"cmd":"screenshot","file":")" << Path("b.png") << "\"}\n"
      << R"({"cmd":"quit"})"
         "\n";
  CommandLine o;
  o.play = true;
  o.map = "MazeWall";
  o.seed = 5;
  o.settingsFile = Path("settings.json");
  o.dataDir = Path("data");
  o.drive = Path("drive.jsonl");
  o.seconds = 60;  // a stuck run ends anyway

  World world;
  std::string first, error;
  ASSERT_TRUE(PrepareGame(o, first, error)) << error;
  PlayerPrefs::SetInt("showPrivacy", 1);  // consent answered in an earlier run
  ConfigureStandIns(world);
  ASSERT_TRUE(world.SwitchSceneNow(first));
  std::optional<int> code = RunWindow(world, o);
  if (!code) GTEST_SKIP() << "no window: " << WindowError();
  EXPECT_EQ(*code, 0);

  auto a = ImageCodec::ReadFile(Path("a.png"));
  auto b = ImageCodec::ReadFile(Path("b.png"));
  ASSERT_TRUE(a && b) << "both captures were written";
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);

  // Not blank: the scene has light and dark parts (sky, walls, floor).
  int bright = Count(*a, 0, 0, 1, 1, [](Rgb c) { return c.r + c.g + c.b > 1.5f; });
  int dark = Count(*a, 0, 0, 1, 1, [](Rgb c) { return c.r + c.g + c.b < 1.2f; });
  int total = a->width * a->height;
  EXPECT_GT(bright, total / 50);
  EXPECT_GT(dark, total / 50);
  // The health text at the bottom left, above the banner strip: near-white glyph pixels.
  int hudText = Count(*a, 0, 0.75f, 0.3f, 0.93f, [](Rgb c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
  EXPECT_GT(hudText, 30) << "no text in the head-up display's corner";
  // Turning to the skeleton changes the view (the middle of the frame, away from the HUD).
  int changed = 0;
  for (int y = a->height / 4; y < a->height * 3 / 4; ++y)
    for (int x = a->width / 4; x < a->width * 3 / 4; ++x) {
      Rgb p = At(*a, x, y), q = At(*b, x, y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f;
    }
  EXPECT_GT(changed, total / 4 / 10) << "the view did not follow the turn";
}

}  // namespace
