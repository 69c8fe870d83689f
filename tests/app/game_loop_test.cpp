// The real game started the way the executable starts it: settings file, data
// folder, seed, first scene; then the bot plays from the home screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/drive/driver.h"
#include "app/launch/game_start.h"
#include "app/launch/run_loop.h"
#include "game/ads/pell_ads.h"
#include "game/ads/pell_events.h"
#include "game/settings/settings.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/state_flow.h"
#include "platform/engine/io/prefs.h"
#include "platform/sdk/mediation/test_ad_network.h"
#include "support/test_folder.h"
#include "support/test_world.h"

using namespace bb;

namespace {

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_app_");
    ResetStores();
  }
  // Each test is a fresh process start: the static stores and run counters too.
  static void ResetStores() {
    ResetStoresToProcessStart();
    PellSDK::PellEvents::ResetForNewRun();
    PellSDK::PellAds::ResetForNewRun();
  }
  void TearDown() override {
    ResetStores();
    SaveGame::Close();
    PlayerPrefs::Close();
    Settings::Reset();
    Time::timeScale = 1;
    std::filesystem::remove_all(dir_);
  }

  // Starts the game with these settings (the time server refused at once: no outside traffic).
  std::string Start(const std::string& extraSettings, uint64_t seed, const std::string& map = "") {
    std::string file = (dir_ / "settings.json").string();
    std::ofstream(file) << R"({"timeServerUrl":"http://127.0.0.1:9/","languageOverride":"en_US")" << extraSettings
                        << "}";
    CommandLine o;
    o.play = o.headless = true;
    o.settingsFile = file;
    o.dataDir = (dir_ / "data").string();
    o.seed = seed;
    o.map = map;
    std::string first, error;
    EXPECT_TRUE(PrepareGame(o, first, error)) << error;
    ConfigureStandIns(tw.world());
    EXPECT_TRUE(tw.LoadScene(first));
    return first;
  }

  TestWorld tw{kFixedDelta};
  std::filesystem::path dir_;
};

TEST_F(GameLoopTest, TestAdSettingsReachTheNetworkAtStartUp) {
  Start(R"(,"testAds":{"rewarded":{"fill":false},"video":{"seconds":2.5,"reward":false}})", 1);
  const Settings& s = Settings::Get();
  auto* net = mediation::CurrentTestAdNetwork();
  ASSERT_NE(net, nullptr);
  const mediation::TestAdProfile& p = net->profile();
  struct Case {
    std::string id;
    bool fill, reward;
    float seconds;
  } cases[] = {
      {s.rewardedId, false, true, 1.0f},
      {s.videoId, true, false, 2.5f},
      {s.interstitialId, true, true, 1.0f},
      {s.bannerId, true, true, 1.0f},
  };
  for (const Case& c : cases) {
    const mediation::PlacementBehaviour* b = p.Find(c.id);
    ASSERT_NE(b, nullptr) << c.id;
    EXPECT_EQ(b->fill, c.fill) << c.id;
    EXPECT_EQ(b->reward, c.reward) << c.id;
    EXPECT_FLOAT_EQ(b->seconds, c.seconds) << c.id;
  }
  // The game's own loads then meet an empty rewarded placement.
  tw.StepSeconds(3);
  EXPECT_FALSE(net->IsReady(mediation::AdFormat::Rewarded, s.rewardedId));
  EXPECT_TRUE(net->IsReady(mediation::AdFormat::Interstitial, s.interstitialId));
}

TEST_F(GameLoopTest, ABrokenSettingsFileStartsOnTheHomeScreenWithDefaults) {
  std::string file = (dir_ / "broken.json").string();
  std::ofstream(file) << "{\"channel\": ";
  CommandLine o;
  o.play = o.headless = true;
  o.settingsFile = file;
  o.dataDir = (dir_ / "data").string();
  std::string first, error;
  ASSERT_TRUE(PrepareGame(o, first, error));
  EXPECT_EQ(first, "Home");
  EXPECT_EQ(Settings::Get().channel, "TapTap");
  // One warning, saying where the file breaks.
  EXPECT_TRUE(tw.Logged("settings: could not use " + file +
                        " (not valid JSON at line 1, column 13), playing with the defaults"));
}

// A run started on a map plays with the player's saved progress and knows its map,
// so a pass raises the saved unlocks instead of writing the first-run values over them.
TEST_F(GameLoopTest, ADirectStartOnAMapLoadsTheSavedProgressAndItsMap) {
  std::filesystem::create_directories(dir_ / "data");
  PlayerPrefs::Open((dir_ / "data" / "prefs.sqlite").string());
  PlayerPrefs::SetInt("PassLevelTime", 6);
  PlayerPrefs::SetInt("passedLevel", 13);
  PlayerPrefs::SetInt("part1Map1Star", 3);
  PlayerPrefs::Close();
  ASSERT_EQ(Start("", 1, "Bridge"), "Bridge");
  tw.StepFrames(2);
  EXPECT_EQ(MyData::PassLevelTime, 6);
  EXPECT_EQ(GameData::passedLevel, 13);
  EXPECT_EQ(GameData::part1Map1Star, 3);
  EXPECT_EQ(MyData::CurrentSelectedMap, MyData::MyMap::Bridge);
}

// Home, consent, play, map, the offer, three levels and back home after the end,
// through buttons and held inputs only; the progress is in the stores on disk.
TEST_F(GameLoopTest, AutoplayGoesFromHomeThroughThreeLevelsAndBackHome) {
  ASSERT_EQ(Start("", 7), "Home");
  std::ostringstream out;
  int frames = 0;
  const int kLimit = 60 * 60 * 15;  // fifteen minutes of play at most
  RunAutoplay(out, [&] {
    if (++frames > kLimit) return false;
    tw.world().Step(kFixedDelta);
    return true;
  });
  std::string lines = out.str();
  ASSERT_LE(frames, kLimit) << lines;
  for (int level = 1; level <= 3; ++level)
    EXPECT_NE(lines.find("MazeWall level " + std::to_string(level) + " passed: "), std::string::npos) << lines;
  EXPECT_NE(lines.find("autoplay: "), std::string::npos);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home") << "the bot ends back home";
  EXPECT_GE(PlayerPrefs::GetInt("part1Map1Star", 0), 1) << "level 3 of map 1 earns its first star";
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel", 0), 11);
  EXPECT_EQ(PlayerPrefs::GetInt("showPrivacy", 0), 1) << "the consent was answered";
}

// Started on the last map, the bot wins, counts the winning level, taps the win
// panel's home button and ends back home instead of idling on the win panel.
TEST_F(GameLoopTest, AutoplayOnTheLastMapWinsAndEndsBackHome) {
  ASSERT_EQ(Start("", 1, "Center"), "Center");
  std::ostringstream out;
  int frames = 0;
  const int kLimit = 60 * 60 * 15;
  RunAutoplay(out, [&] {
    if (++frames > kLimit) return false;
    tw.world().Step(kFixedDelta);
    return true;
  });
  const std::string lines = out.str();
  ASSERT_LE(frames, kLimit) << lines;
  EXPECT_NE(lines.find("Center level 9 passed: "), std::string::npos) << lines;
  EXPECT_NE(lines.find("Center won"), std::string::npos) << lines;
  EXPECT_NE(lines.find("autoplay: 9 levels passed, 0 failed"), std::string::npos) << lines;
  EXPECT_NE(lines.find(", ended in Home"), std::string::npos) << lines;
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
}

// The continue after a death, driven end to end: a video that fails to play, and a
// video whose card is closed before its end, both end in game over without a revival.
TEST_F(GameLoopTest, DriveModeEndsTheContinueWhenTheVideoFailsOrIsClosedEarly) {
  for (bool failToPlay : {true, false}) {
    SCOPED_TRACE(failToPlay ? "fails to play" : "closed early");
    ResetStores();
    ASSERT_EQ(Start("", 1, "MazeWall"), "MazeWall");
    drive::Driver driver({[this] {
                            tw.world().Step(kFixedDelta);
                            return true;
                          },
                          {},
                          {}});
    auto run = [&](const std::string& line) {
      nlohmann::json answer = nlohmann::json::parse(driver.ExecuteLine(line));
      EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
      return answer;
    };
    run(R"({"cmd":"until","name":"chooseWeaponABtn","prop":"active","equals":true,"timeout":15})");
    run(R"({"cmd":"click","name":"chooseWeaponABtn"})");
    run(R"({"cmd":"click","name":"chooseWeaponBBtn"})");
    run(R"({"cmd":"click","name":"CloseChooseWeaponBtn"})");
    run(R"({"cmd":"ads","placement":"rewarded","seconds":30})");
    run(R"({"cmd":"wait","seconds":2})");
    run(R"({"cmd":"message","name":"Player","message":"Damage","arg":1000})");
    run(R"({"cmd":"until","name":"continueBtn","prop":"active","equals":true,"timeout":5})");
    if (failToPlay) run(R"({"cmd":"ads","placement":"rewarded","failToPlay":true})");
    run(R"({"cmd":"click","name":"continueBtn"})");
    if (!failToPlay) {
      run(R"({"cmd":"wait","seconds":1})");
      run(R"({"cmd":"ads","close":true})");
    }
    run(R"({"cmd":"until","name":"gameOverUI","prop":"active","equals":true,"timeout":10})");
    EXPECT_EQ(run(R"({"cmd":"data","field":"MyData.isPlayerReborn"})")["value"], false);
    nlohmann::json again = nlohmann::json::parse(driver.ExecuteLine(R"({"cmd":"ads","close":true})"));
    EXPECT_EQ(again.value("error", ""), "no full-screen ad is up");
    SaveGame::Close();
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir_ / "data");
  }
}

// QA's way through level 1 of the real game: clicks, a message-free fight with
// held inputs, the pass panel, then the keys the pass wrote to the store.
TEST_F(GameLoopTest, DriveModePlaysLevelOneThroughClicksAndReadsTheSavedKeys) {
  ASSERT_EQ(Start("", 3), "Home");
  drive::Driver driver({[this] {
                          tw.world().Step(kFixedDelta);
                          return true;
                        },
                        {},
                        {}});
  auto run = [&](const std::string& line) {
    nlohmann::json answer = nlohmann::json::parse(driver.ExecuteLine(line));
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer;
  };
  run(R"({"cmd":"until","name":"EnterBtn","prop":"active","equals":true})");
  run(R"({"cmd":"click","name":"EnterBtn"})");
  run(R"({"cmd":"until","name":"playBtn","prop":"active","equals":true,"timeout":15})");
  run(R"({"cmd":"click","name":"playBtn"})");
  run(R"({"cmd":"until","name":"part1Level1Btn","prop":"active","equals":true})");
  run(R"({"cmd":"click","name":"part1Level1Btn"})");
  run(R"({"cmd":"until","name":"chooseWeaponABtn","prop":"active","equals":true,"timeout":15})");
  EXPECT_EQ(run(R"({"cmd":"scene"})")["value"], "MazeWall");
  run(R"({"cmd":"click","name":"chooseWeaponABtn"})");
  run(R"({"cmd":"click","name":"chooseWeaponBBtn"})");
  run(R"({"cmd":"click","name":"CloseChooseWeaponBtn"})");
  run(R"({"cmd":"until","name":"skeletonTemplate","prop":"active","equals":true})");
  EXPECT_EQ(run(R"({"cmd":"field","component":"Tovo_GameUI","field":"currentLevelEnemyCount"})")["value"], 1);
  for (int tries = 0; tries < 10; ++tries) {
    // A killed skeleton lies on as a body of the same name: the level's count says when it is over.
    if (run(R"({"cmd":"field","component":"Tovo_GameUI","field":"currentLevelEnemyCount"})")["value"] == 0) break;
    run(R"({"cmd":"teleport","near":"skeletonTemplate","distance":4})");
    run(R"({"cmd":"hold","input":"fire","seconds":2,"track":"skeletonTemplate"})");
    run(R"({"cmd":"key","key":"R"})");
  }
  run(R"({"cmd":"until","name":"passLevelUI","prop":"active","equals":true,"timeout":10})");
  EXPECT_EQ(run(R"({"cmd":"field","component":"Tovo_GameUI","field":"currentLevelEnemyCount"})")["value"], 0);
  EXPECT_EQ(run(R"({"cmd":"pref","key":"PassLevelTime","type":"int"})")["value"], 1);
  EXPECT_EQ(run(R"({"cmd":"pref","key":"TotalKillSkeletons","type":"int"})")["value"], 1);
  EXPECT_EQ(run(R"({"cmd":"pref","key":"part1Map1Star","type":"int"})")["value"], 0) << "level 1 earns no star";
  EXPECT_EQ(run(R"({"cmd":"data","field":"MyData.CurrentSelectedMap"})")["value"], "MazeWall");
  run(R"({"cmd":"click","name":"closePassLevelInfoBtn"})");
  run(R"({"cmd":"until","name":"closeAddAmmoPanelBtn","prop":"active","equals":true})");  // between levels
  run(R"({"cmd":"click","name":"closeAddAmmoPanelBtn"})");
  run(R"({"cmd":"until","name":"skeletonTemplate","prop":"active","equals":true,"timeout":15})");
  EXPECT_EQ(run(R"({"cmd":"field","component":"Tovo_GameUI","field":"currentLevelCount"})")["value"], 2);
}

}  // namespace
