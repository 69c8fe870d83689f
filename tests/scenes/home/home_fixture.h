/*
 * Builds a fresh home screen for each test and gives the test words for what a player sees and
 * taps. SetUp opens empty stores in a new folder, puts the process-wide state back to its start
 * and registers the scenes. A test then writes its saved values, calls LoadHome, steps the world
 * and reads the screen through the name-based helpers. The order matters, because saved progress
 * is loaded when the home screen is created. TearDown undoes the process-wide changes, so one test
 * does not colour the next.
 */
#pragma once
// The real "Home" scene in a headless world, with fresh stores in a temporary
// folder, quick test ads, stand-in level scenes, and helpers that walk the
// screen the way a player does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/ads/ads.h"
#include "game/ads/my_ads.h"
#include "game/ads/my_icon_ad.h"
#include "game/ads/my_video_ad.h"
#include "game/ads/pell_ads.h"
#include "game/ads/pell_events.h"
#include "game/home/tovo_home_ui.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/state_flow.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/share_sheet.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/sdk/mediation/test_ad_network.h"
#include "scenes/home/home_scene.h"
#include "support/test_folder.h"
#include "support/test_world.h"

class HomeSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_home_");
    // The reset comes before the lines that change settings, which it would otherwise undo.
    bb::Settings::Reset();
    bb::EngineSettings::Get().languageOverride = "en_US";
    bb::Settings::Get().timeServerUrl = "http://127.0.0.1:9/";  // refused at once: no outside traffic
    bb::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    bb::SaveGame::Open((dir_ / "savegame.sqlite").string());
    bb::PlayerPrefs::SetInt("showPrivacy", 1);  // consent answered in an earlier run
    PellSDK::PellEvents::ResetForNewRun();
    PellSDK::PellAds::ResetForNewRun();
    ResetStoresToProcessStart();
    bb::ShareSheet::Reset();
    bb::Application::ResetQuit();
    // The launcher records each address instead of opening it, and returns true as if it had
    // opened.
    bb::Application::SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    RegisterHomeScene();
    for (const char* level : {"MazeWall", "Bridge", "Center"})
      if (!bb::SceneManager::Exists(level)) bb::SceneManager::Register(level, [] { bb::GameObject::Create("level"); });
  }
  void TearDown() override {
    // The launcher captures this fixture, so it must not stay set once the test is over.
    bb::Application::SetUrlLauncher({});
    bb::SaveGame::Close();
    bb::PlayerPrefs::Close();
    bb::Settings::Reset();
    bb::Localization::SetLanguage("English");
    bb::Time::timeScale = 1;
    ResetStoresToProcessStart();
    // Last, after both stores have closed the files they keep in this folder.
    std::filesystem::remove_all(dir_);
  }

  // Quick test ads: answers in 0.1 s, videos of 0.5 s.
  void QuickAds(bool fill = true, bool reward = true) {
    // With fill off no video becomes ready; with reward off a video plays and closes without
    // earning anything.
    bb::mediation::PlacementBehaviour quick;
    quick.loadDelay = 0.1f;
    quick.seconds = 0.5f;
    quick.retryDelay = 0.2f;
    quick.impressionInterval = 0;
    quick.fill = fill;
    quick.reward = reward;
    for (const char* p : {"rewarded", "interstitial", "banner"})
      bb::mediation::CurrentTestAdNetwork()->SetBehaviour(p, quick);
  }

  // Steps no frames itself, so a caller can still change state before the first one. EXPECT is
  // used because ASSERT cannot leave a function that returns a value.
  Tovo_HomeUI* LoadHome() {
    EXPECT_TRUE(tw.LoadScene("Home"));
    return bb::FindObjectOfType<Tovo_HomeUI>();
  }
  // The search takes in inactive objects too, which is how Stars tells "hidden" from "missing". A
  // null result therefore means the object is gone, not just switched off.
  static bb::GameObject* Named(const std::string& name) { return bb::UI::FindByName(name, true); }
  static bool Active(const std::string& name) {
    bb::GameObject* go = Named(name);
    return go && go->activeInHierarchy();
  }
  // An empty string means the tap was taken, which is why the tests compare the result with "".
  static std::string Click(const std::string& name) { return bb::UI::Click(Named(name)); }
  // Waits for the walker, taps play and waits for the map panel.
  void OpenMapPanel() {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(tw.StepUntil([] { return Active("playBtn"); }, 10)) << "the walker never arrived";
    ASSERT_EQ(Click("playBtn"), "");
    ASSERT_TRUE(tw.StepUntil([] { return Active("part1UI"); }, 2));
  }
  // "full"/"empty" per star of a map, "hidden" when its images are off.
  static std::string Stars(int map) {
    // Star 3 of map 2 is the object "part1Level2Star3". Three full stars read "full full full".
    std::string out;
    for (int i = 1; i <= 3; ++i) {
      bb::GameObject* go = Named("part1Level" + std::to_string(map) + "Star" + std::to_string(i));
      if (!out.empty()) out += ' ';
      if (!go) {
        out += "missing";
      } else if (!go->activeSelf()) {
        out += "hidden";
      } else {
        out += go->GetComponent<bb::Image>()->sprite == "star" ? "full" : "empty";
      }
    }
    return out;
  }
  // A missing lock object also reads as not locked.
  static bool Locked(int map) {
    bb::GameObject* lock = Named("part1Level" + std::to_string(map) + "LockObj");
    return lock && lock->activeSelf();
  }

  // As a member the world exists before SetUp runs and is destroyed only after TearDown.
  bb::TestWorld tw;
  std::filesystem::path dir_;
  std::vector<std::string> opened;
};
