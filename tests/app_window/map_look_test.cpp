// Each map's start view in the window (the offer taken and closed): not blank, more than one
// material in it, and a different picture from the other maps'. The home screen shows a lit room.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

#include "app/launch/game_start.h"
#include "game/settings/settings.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/ui_lookup.h"
#include "support/hidden_window.h"
#include "support/test_folder.h"

using namespace bb;

namespace {

constexpr int kW = 480, kH = 270;

struct Shot {
  FrameImage image;
  std::array<double, 3> mean{};
};

// The middle of the frame, clear of the head-up display's corners and bars.
template <typename F>
void ForScene(const FrameImage& img, F f) {
  for (int y = img.height / 4; y < img.height * 3 / 4; ++y)
    for (int x = img.width / 5; x < img.width * 4 / 5; ++x) f(img.Pixel(x, y));
}

}  // namespace

class MapLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { renderer_ = bbtest::OpenHiddenRenderer(kW, kH, {}, skip_); }
  static void TearDownTestSuite() { bbtest::CloseHiddenRenderer(renderer_); }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skip_;
    dir_ = bbtest::FreshTestFolder("bb_map_look_");
  }
  void TearDown() override {
    SaveGame::Close();
    PlayerPrefs::Close();
    Settings::Reset();
    Time::timeScale = 1;
    std::filesystem::remove_all(dir_);
  }

  // `map` empty: the home screen, a few seconds in (the walker on its mark).
  Shot Capture(const char* map, int frames = 90) {
    CommandLine o;
    o.play = true;
    o.map = map;
    o.seed = 2;
    o.dataDir = (dir_ / map).string();
    World world;
    std::string first, error;
    EXPECT_TRUE(PrepareGame(o, first, error)) << error;
    PlayerPrefs::SetInt("showPrivacy", 1);
    EXPECT_TRUE(world.SwitchSceneNow(first));
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    for (const char* b : {"chooseWeaponABtn", "chooseWeaponBBtn", "CloseChooseWeaponBtn"})
      if (GameObject* go = GameObject::Find(b)) UI::Click(go);
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    Shot s;
    renderer_->Render(world);
    s.image = renderer_->Capture();
    renderer_->Present();
    long n = 0;
    ForScene(s.image, [&](Color c) {
      s.mean[0] += c.r;
      s.mean[1] += c.g;
      s.mean[2] += c.b;
      ++n;
    });
    for (double& m : s.mean) m /= static_cast<double>(n);
    WritePng(s.image,
             (std::filesystem::path(::testing::TempDir()) / (std::string("map_look_") + (*map ? map : "Home") + ".png"))
                 .string());
    return s;
  }

  static inline Renderer* renderer_ = nullptr;
  static inline std::string skip_;
  std::filesystem::path dir_;
};

namespace {
// Brightness spread and how many coarse colour bins (five levels a channel) hold a fair share.
std::pair<double, int> SpreadAndSurfaces(const FrameImage& img) {
  double lo = 1, hi = 0;
  std::map<int, int> bins;
  long total = 0;
  ForScene(img, [&](Color c) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    lo = std::min(lo, l);
    hi = std::max(hi, l);
    ++bins[static_cast<int>(c.r * 4.99f) * 25 + static_cast<int>(c.g * 4.99f) * 5 + static_cast<int>(c.b * 4.99f)];
    ++total;
  });
  int large = 0;
  for (auto& [bin, count] : bins) large += count > total / 33;
  return {hi - lo, large};
}
}  // namespace

// Past the splash, the walker on its mark: floor, walls, door and light, not a void.
TEST_F(MapLook, TheHomeScreenShowsALitRoom) {
  Shot s = Capture("", 60 * 7);
  ASSERT_EQ(s.image.width, kW);
  const auto [spread, surfaces] = SpreadAndSurfaces(s.image);
  EXPECT_GT(spread, 0.35) << "a flat picture";
  EXPECT_GE(surfaces, 3) << "fewer than three surfaces in view";
  EXPECT_GT(s.mean[0], s.mean[2]) << "warm torch and lamp light, not the grey-blue of an empty sky";
}

TEST_F(MapLook, EachMapShowsSeveralMaterialsAndLooksItsOwn) {
  std::vector<Shot> shots;
  for (const char* map : {"MazeWall", "Bridge", "Center"}) {
    SCOPED_TRACE(map);
    Shot s = Capture(map);
    ASSERT_EQ(s.image.width, kW);
    // Not blank: brightness varies (lit and shaded faces, texture, sky).
    double lo = 1, hi = 0;
    // Materials: coarse colour bins (five levels a channel) that each hold a fair share of the view.
    std::map<int, int> bins;
    long total = 0;
    ForScene(s.image, [&](Color c) {
      const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
      ++bins[static_cast<int>(c.r * 4.99f) * 25 + static_cast<int>(c.g * 4.99f) * 5 + static_cast<int>(c.b * 4.99f)];
      ++total;
    });
    EXPECT_GT(hi - lo, 0.35) << "a flat picture";
    int large = 0;
    for (auto& [bin, count] : bins) large += count > total / 33;
    EXPECT_GE(large, 3) << "fewer than three surfaces in view";
    shots.push_back(s);
  }
  ASSERT_EQ(shots.size(), 3u);
  for (size_t a = 0; a < shots.size(); ++a)
    for (size_t b = a + 1; b < shots.size(); ++b) {
      double d = 0;
      for (int k = 0; k < 3; ++k) d += std::fabs(shots[a].mean[k] - shots[b].mean[k]);
      EXPECT_GT(d, 0.06) << "maps " << a << " and " << b << " look alike";
    }
}
