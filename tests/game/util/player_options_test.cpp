// The player's options: the defaults are the game as it plays without them, every change survives
// a restart, and odd stored values keep the default with a log line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/util/player_options.h"
#include "game/util/sound_manager.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/fps/key_bindings.h"
#include "platform/fps/keyboard_mouse_input.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// Gives each test a preference store of its own in a fresh folder. The options, volumes and key
// bindings are static and outlive a test, so a fresh store alone would not bring the defaults
// back.
struct PlayerOptionsTest : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    dir = bbtest::FreshTestFolder("bb_options_");
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
  }
  void TearDown() override {
    PlayerOptions::Reset();
    // Reset puts the option values back; Apply carries them on to where they are used, such as the
    // volumes in SoundManager. With Reset alone the next test would still hear the last ones.
    PlayerOptions::Apply();
    // Closed before the folder goes: on Windows a file that is still open cannot be deleted.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  // Closes the store and opens it again, as a new run of the game would.
  void Restart() {
    PlayerPrefs::Close();
    // Wipes the values in memory between closing and loading. Without it a setter that stored
    // nothing would still pass, because the old value would simply still be there.
    PlayerOptions::Reset();
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
    PlayerOptions::Load();
  }
};

TEST_F(PlayerOptionsTest, DefaultsAreTheGameWithoutOptions) {
  PlayerOptions::Load();
  EXPECT_FALSE(PlayerOptions::invertY);
  EXPECT_EQ(PlayerOptions::fieldOfView, 60);
  EXPECT_EQ(SoundManager::soundVolume, 1);
  EXPECT_EQ(SoundManager::effectsVolume, 1);
  EXPECT_EQ(SoundManager::musicVolume, 1);
  EXPECT_FALSE(PlayerOptions::fullScreen);
  EXPECT_FALSE(PlayerOptions::showFps);
  EXPECT_EQ(KeyBindings::Get(KeyAction::Reload), KeyCode::R);
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayerOptionKeys::fieldOfView)) << "loading writes nothing";
}

TEST_F(PlayerOptionsTest, EveryChangeSurvivesARestart) {
  PlayerOptions::SetInvertY(true);
  // A fraction on purpose: 87.4 comes back as 87, so the value is rounded on its way through the
  // setter, the store or the load.
  PlayerOptions::SetFieldOfView(87.4f);
  PlayerOptions::SetGamepadLookSpeed(200);
  PlayerOptions::SetMasterVolume(0.5f);
  PlayerOptions::SetMusicVolume(0.25f);
  PlayerOptions::SetEffectsVolume(0.75f);
  PlayerOptions::SetShowFps(true);
  PlayerOptions::SetFullScreen(true);
  PlayerOptions::SetWindowSize(1600, 900);
  PlayerOptions::SetKey(static_cast<int>(KeyAction::Reload), static_cast<int>(KeyCode::E));
  PlayerOptions::SetControlsHintShown();
  Restart();
  EXPECT_TRUE(PlayerOptions::invertY);
  EXPECT_EQ(PlayerOptions::fieldOfView, 87) << "whole degrees";
  EXPECT_EQ(PlayerOptions::gamepadLookSpeed, 200);
  EXPECT_EQ(SoundManager::soundVolume, 0.5f);
  EXPECT_EQ(SoundManager::musicVolume, 0.25f);
  EXPECT_EQ(SoundManager::effectsVolume, 0.75f);
  EXPECT_TRUE(PlayerOptions::showFps);
  EXPECT_TRUE(PlayerOptions::fullScreen);
  EXPECT_EQ(PlayerOptions::windowWidth, 1600);
  EXPECT_EQ(KeyBindings::Get(KeyAction::Reload), KeyCode::E);
  EXPECT_TRUE(PlayerOptions::controlsHintShown);
  // Mute is an option beside the volumes, not a volume of 0. After the second restart SoundManager
  // is silent while masterVolume still holds the 0.5 set before the first one.
  PlayerOptions::SetMuted(true);
  Restart();
  EXPECT_EQ(SoundManager::soundVolume, 0) << "muted: silent, the volumes kept for later";
  EXPECT_EQ(PlayerOptions::masterVolume, 0.5f);
}

TEST_F(PlayerOptionsTest, OddStoredValuesKeepTheDefaults) {
  // A number outside the range is moved to its nearest end, not replaced by the default: 400 gives
  // 100, not 60, and the music volume of -3 gives 0, not 1.
  PlayerPrefs::SetFloat(PlayerOptionKeys::fieldOfView, 400);
  // NaN compares false with both ends of a range, so a plain clamp would let it through. It has no
  // nearest end either, so here the default of 1 applies.
  PlayerPrefs::SetFloat(PlayerOptionKeys::masterVolume, std::nanf(""));
  PlayerPrefs::SetFloat(PlayerOptionKeys::musicVolume, -3);
  // Two ways for a stored key to be refused: the first name is no key the bindings know, the
  // second is a key the player may not bind. Both leave the action on its default.
  PlayerPrefs::SetString(std::string(PlayerOptionKeys::keyPrefix) + "reload", "Hyper");
  PlayerPrefs::SetString(std::string(PlayerOptionKeys::keyPrefix) + "jump", "Escape");
  PlayerOptions::Load();
  EXPECT_EQ(PlayerOptions::fieldOfView, 100) << "held to 60..100";
  EXPECT_EQ(PlayerOptions::masterVolume, 1);
  EXPECT_EQ(PlayerOptions::musicVolume, 0);
  EXPECT_EQ(KeyBindings::Get(KeyAction::Reload), KeyCode::R);
  EXPECT_EQ(KeyBindings::Get(KeyAction::Jump), KeyCode::Space) << "Escape stays the back key";
}

// The quality: a choice is kept across runs; without one (or with an odd stored value) the window's
// default for what draws it applies.
TEST_F(PlayerOptionsTest, QualityIsThePlayersChoiceElseTheWindowsDefault) {
  QualitySettings::SetDeviceDefault(QualitySettings::Level::Low);
  PlayerOptions::Load();
  EXPECT_EQ(QualitySettings::level(), QualitySettings::Level::Low);
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayerOptionKeys::quality)) << "loading writes nothing";

  PlayerOptions::SetHighQuality(true);
  Restart();
  EXPECT_EQ(QualitySettings::level(), QualitySettings::Level::High) << "the choice survives a restart";
  PlayerOptions::SetHighQuality(false);
  // The device default now points the other way from the player's choice, so the Low read after
  // the restart can only come from the store.
  QualitySettings::SetDeviceDefault(QualitySettings::Level::High);
  Restart();
  EXPECT_EQ(QualitySettings::level(), QualitySettings::Level::Low) << "Low chosen on a fast machine stays Low";

  // 7 overwrites the stored choice of Low. The level then becomes High, the device default set
  // above, which shows that nothing of the earlier choice is left.
  PlayerPrefs::SetInt(PlayerOptionKeys::quality, 7);
  Restart();
  EXPECT_FALSE(QualitySettings::chosen()) << "an odd value is no choice";
  EXPECT_EQ(QualitySettings::level(), QualitySettings::Level::High);
  QualitySettings::Reset();
}

TEST_F(PlayerOptionsTest, AppliesToThePlayerUpNow) {
  TestWorld tw{1.0f / 60.0f};
  // The component is up before the option changes, and nothing is loaded or restarted in between,
  // so the setter itself has to reach it.
  auto* mouse = tw.Make("Player")->AddComponent<KeyboardMouseInput>();
  PlayerOptions::SetInvertY(true);
  EXPECT_TRUE(mouse->invertY);
}

}  // namespace
