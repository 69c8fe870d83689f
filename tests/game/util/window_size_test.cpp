// The window sizes on offer, the step from one to the next, and the options panel's size button:
// the size is put on the screen at once, leaves full screen and survives a restart.
#include "game/util/window_size.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/util/options_panel.h"
#include "game/util/player_options.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_lookup.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// A preset is offered only if the desktop is larger, and the desktop's own size closes the list
// with its third field set to true. A 1366 x 768 desktop therefore gives 1280 x 720 and then
// itself, while 1024 x 768 leaves no room for a preset and gives just itself. With 0 x 0 there is
// no desktop entry at all.
TEST(WindowSizes, OfferedSizesFitTheDesktopAndTheDesktopSizeComesLast) {
  using V = std::vector<WindowSize>;
  const WindowSize hd{1280, 720}, hdPlus{1600, 900}, fullHd{1920, 1080};
  struct Case {
    int desktopWidth, desktopHeight;
    V offered;
  } cases[] = {
      {0, 0, V{hd, hdPlus, fullHd}},  // no desktop known (headless)
      {2560, 1440, V{hd, hdPlus, fullHd, {2560, 1440, true}}},
      {1920, 1080, V{hd, hdPlus, {1920, 1080, true}}},  // the desktop's size once, as the desktop
      {1366, 768, V{hd, {1366, 768, true}}},
      {1024, 768, V{{1024, 768, true}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowSizeChoices(c.desktopWidth, c.desktopHeight), c.offered)
        << c.desktopWidth << "x" << c.desktopHeight;
}

// The current size need not be in the list: 1400 x 800 goes on to 1600, the first larger choice.
// When nothing larger is left, as at 2560 or 3840, the step wraps round to 1280.
TEST(WindowSizes, TheNextSizeIsTheNextLargerAndWrapsToTheFirst) {
  const auto choices = WindowSizeChoices(2560, 1440);
  struct Case {
    int width, height, nextWidth;
  } cases[] = {{1280, 720, 1600},  {1600, 900, 1920}, {1920, 1080, 2560},
               {2560, 1440, 1280}, {1400, 800, 1600},  // a size the player dragged the window to
               {800, 600, 1280},   {3840, 2160, 1280}};
  for (const Case& c : cases)
    EXPECT_EQ(NextWindowSize(choices, c.width, c.height).width, c.nextWidth) << c.width << "x" << c.height;
}

// Builds the smallest options panel that the size button needs, with the preferences kept in a
// folder of the test's own. Preferences, options and screen are reached through static calls, so
// TearDown has to put them back for the tests that follow.
struct WindowSizeButton : ::testing::Test {
  std::filesystem::path dir = bbtest::FreshTestFolder("bb_window_size_");
  TestWorld tw{1.0f / 60.0f};
  OptionsPanel* options = nullptr;

  void SetUp() override {
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
    Screen::Reset();
    GameObject* canvas = tw.Make("canvas");
    options = canvas->AddComponent<OptionsPanel>();
    options->panel = tw.Make("optionsUI", canvas->transform());
    GameObject* btn = tw.Make("windowSizeBtn", options->panel->transform());
    options->windowSizeBtn = btn->AddComponent<Button>();
    options->windowSizeText = tw.Make("label", btn->transform())->AddComponent<Text>();
    // The panel, button and label must be wired before this first frame, since the test reads the
    // label's text straight after SetUp.
    tw.StepFrames(1);
  }
  void TearDown() override {
    PlayerOptions::Reset();
    PlayerOptions::Apply();
    Screen::Reset();
    // The store is closed before its folder is deleted, because the database file lies inside it.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  void Press() {
    // An empty string from Click means the click went through. A failed ASSERT leaves only this
    // helper, so the calling test still runs on.
    ASSERT_EQ(UI::Click(UI::FindByName("windowSizeBtn")), "");
    tw.StepFrames(1);
  }
};

// No desktop size is known here, so the list ends at 1920 and the third press wraps to 1280. The
// fourth press stops at 1600 x 900, which differs from the size at the start, so the restart check
// cannot pass on the starting value.
TEST_F(WindowSizeButton, EachPressPutsTheNextSizeOnTheScreenAndTheSizeSurvivesARestart) {
  EXPECT_EQ(options->windowSizeText->text, "1280 × 720");
  struct Step {
    int width, height;
    const char* shown;
  } steps[] = {
      {1600, 900, "1600 × 900"}, {1920, 1080, "1920 × 1080"}, {1280, 720, "1280 × 720"}, {1600, 900, "1600 × 900"}};
  for (const Step& s : steps) {
    Press();
    EXPECT_EQ(Screen::width(), s.width);
    EXPECT_EQ(Screen::height(), s.height);
    EXPECT_EQ(options->windowSizeText->text, s.shown);
  }
  // Closing the store and resetting the options before the same file is opened again makes the
  // size below come from the disk and not from memory.
  PlayerPrefs::Close();
  PlayerOptions::Reset();
  PlayerPrefs::Open((dir / "prefs.sqlite").string());
  PlayerOptions::Load();
  EXPECT_EQ(PlayerOptions::windowWidth, 1600);
  EXPECT_EQ(PlayerOptions::windowHeight, 900);
}

TEST_F(WindowSizeButton, ChoosingASizeLeavesFullScreenAndLeavingFullScreenGivesTheSizeBack) {
  Press();  // 1600 × 900
  PlayerOptions::SetFullScreen(true);
  ApplyWindowMode();
  tw.StepFrames(1);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(options->windowSizeText->text, "1600 × 900") << "the size the window has out of full screen";
  PlayerOptions::SetFullScreen(false);
  ApplyWindowMode();
  EXPECT_EQ(Screen::width(), 1600);
  PlayerOptions::SetFullScreen(true);
  ApplyWindowMode();
  // The step counts from the 1600 x 900 kept behind full screen, so this press gives 1920 and also
  // clears the stored full-screen option.
  Press();
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_FALSE(PlayerOptions::fullScreen);
  EXPECT_EQ(Screen::width(), 1920);
}

}  // namespace
