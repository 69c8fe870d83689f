// The options panel's quality switch: it shows the level in use (the window's default until the
// player picks one), and each press flips it, applies it at once and keeps it.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/util/options_panel.h"
#include "game/util/player_options.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_lookup.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;

namespace {

struct QualitySwitch : ::testing::Test {
  std::filesystem::path dir = bbtest::FreshTestFolder("bb_quality_switch_");
  TestWorld tw{1.0f / 60.0f};
  OptionsPanel* options = nullptr;

  // The store is opened and the device default set before the options are loaded. The panel is
  // wired by hand, and only then is a frame stepped, so that its first update finds the button and
  // both labels.
  void SetUp() override {
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
    QualitySettings::SetDeviceDefault(QualitySettings::Level::Low);  // as on a software renderer
    PlayerOptions::Load();
    GameObject* canvas = tw.Make("canvas");
    options = canvas->AddComponent<OptionsPanel>();
    options->panel = tw.Make("optionsUI", canvas->transform());
    GameObject* btn = tw.Make("qualityBtn", options->panel->transform());
    options->switches[OptionsPanel::Quality] = btn->AddComponent<Button>();
    options->switchOnLabels[OptionsPanel::Quality] = tw.Make("high", btn->transform());
    options->switchOffLabels[OptionsPanel::Quality] = tw.Make("low", btn->transform());
    tw.StepFrames(1);
  }
  // The options, quality level and store are shared by the whole process, so they are reset for
  // the next test. The store is closed before its folder is removed, as some platforms refuse to
  // delete an open file.
  void TearDown() override {
    PlayerOptions::Reset();
    QualitySettings::Reset();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  // Both labels are checked, so showing both or neither does not count as high.
  bool ShowsHigh() const {
    return options->switchOnLabels[OptionsPanel::Quality]->activeSelf() &&
           !options->switchOffLabels[OptionsPanel::Quality]->activeSelf();
  }
  void Press() {
    // Click returns an empty string on success.
    ASSERT_EQ(UI::Click(UI::FindByName("qualityBtn")), "");
    tw.StepFrames(1);
  }
};

TEST_F(QualitySwitch, ShowsTheDefaultThenEachPressFlipsAndKeepsTheLevel) {
  EXPECT_FALSE(ShowsHigh()) << "the window's default, Low";
  // Showing the default must not save it.
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayerOptionKeys::quality));
  const struct {
    bool high;
    int stored;
  } presses[] = {{true, 1}, {false, 0}, {true, 1}};
  for (const auto& p : presses) {
    Press();
    EXPECT_EQ(ShowsHigh(), p.high);
    EXPECT_EQ(QualitySettings::level() == QualitySettings::Level::High, p.high) << "applied at once";
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerOptionKeys::quality, -1), p.stored);
  }
}

}  // namespace
