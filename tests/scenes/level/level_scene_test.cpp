// The three level scenes built from their maps, and one whole level played
// headless: spawn, kill every skeleton, pass, next level, close the
// add-ammunition panel, and the saved keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/ads/pell_events.h"
#include "game/combat/provisional_skeleton.h"
#include "game/combat/tovo_cover.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/state_flow.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/core/test_world.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/io/settings.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_lookup.h"
#include "scenes/level/level_map.h"
#include "scenes/level/level_scenes.h"

using namespace bb;

namespace {
class LevelSceneTest : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("bb_level_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    Settings::Reset();
    PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    PlayerPrefs::DeleteAll();
    PellSDK::PellEvents::ResetForNewRun();
    ResetStoresToProcessStart();
    Time::timeScale = 1;
    RegisterLevelScenes();
  }
  void TearDown() override {
    Time::timeScale = 1;
    PlayerPrefs::Close();
    Settings::Reset();
    std::filesystem::remove_all(dir_);
  }
  std::vector<ProvisionalSkeleton*> Skeletons() { return FindObjectsOfType<ProvisionalSkeleton>(); }

  TestWorld tw;
  std::filesystem::path dir_;
};
}  // namespace

TEST_F(LevelSceneTest, EachMapHasTheMarkedPointsAndADifferentLayout) {
  std::vector<std::vector<std::string>> layouts;
  for (const char* name : {"MazeWall", "Bridge", "Center"}) {
    SCOPED_TRACE(name);
    LevelMap map;
    ASSERT_TRUE(LoadLevelMap(name, map));
    layouts.push_back(map.rows);
    ASSERT_TRUE(tw.LoadScene(name));
    tw.StepFrames(1);
    EXPECT_GE(GameObject::FindGameObjectsWithTag("CrateRespawnPoint").size(), 24u);
    EXPECT_GE(Tovo_CoverControl::Instance->GetCoverNodesLength(), 10);
    GameObject* born = GameObject::FindWithTag("EnemyBornPosRoot");
    ASSERT_NE(born, nullptr);
    EXPECT_GE(born->GetComponentsInChildren<Transform>().size(), 5u);
    EXPECT_GE(GameObject::FindGameObjectsWithTag("PlayerBornPos").size(), 3u);
    EXPECT_GE(GameObject::FindGameObjectsWithTag("EnemyRespawnPoint").size(), 2u);
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->layer, LayerMask::NameToLayer("LocalPlayer"));
    EXPECT_NE(MyPoolManager::Instance(), nullptr);
    EXPECT_EQ(GameObject::Find("Door5") != nullptr, std::string(name) == "Bridge");
    ASSERT_NE(Tovo_GameUI::Instance.get(), nullptr);
    EXPECT_EQ(Tovo_GameUI::Instance->CrateList.size(), 9u);
    // Crate nodes stand half a metre above the floor.
    EXPECT_NEAR(GameObject::FindGameObjectsWithTag("CrateRespawnPoint")[0]->transform()->position().y, 0.5f, 0.01f);
  }
  EXPECT_NE(layouts[0], layouts[1]);
  EXPECT_NE(layouts[1], layouts[2]);
}

TEST_F(LevelSceneTest, MalformedMapIsReportedAndLeavesTheOldOne) {
  LevelMap map;
  std::string error;
  ASSERT_TRUE(ParseLevelMap("cell 3\n#.c\n#p", map, error));
  EXPECT_EQ(map.width(), 3);
  EXPECT_EQ(map.at(1, 2), ' ');  // short rows are padded with gaps
  EXPECT_FALSE(ParseLevelMap("#.X\n", map, error));
  EXPECT_NE(error.find("unknown cell"), std::string::npos);
  EXPECT_EQ(map.cell, 3);  // the previous map is kept
  EXPECT_FALSE(ParseLevelMap("; only a comment\n", map, error));
  EXPECT_FALSE(ParseLevelMap("cell -1\n#", map, error));
}

TEST_F(LevelSceneTest, WholeFirstLevelOfMazeWallPlaysThroughHeadless) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepSeconds(0.5f);
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(UI::FindByName("hasAmmoCountText")->GetComponent<Text>()->text, "0/0");
  EXPECT_EQ(ui->CrateList.size(), 20u);
  auto skeletons = Skeletons();
  ASSERT_EQ(skeletons.size(), 1u);
  EXPECT_TRUE(skeletons[0]->isMoving);
  // It stands at a cover point.
  bool atCover = false;
  for (auto& node : Tovo_CoverControl::Instance->myTovo_CoverNodes)
    atCover |= (node->transform()->position() - skeletons[0]->transform()->position()).magnitude() < 0.01f;
  EXPECT_TRUE(atCover);

  // Shoot it down: five hits of 20.
  for (int i = 0; i < 5; ++i) skeletons[0]->gameObject()->SendMessage("Damage", 20);
  EXPECT_TRUE(Skeletons().empty());
  tw.StepSeconds(1.5f);
  EXPECT_TRUE(UI::FindByName("passLevelUI")->activeSelf());
  EXPECT_TRUE(UI::FindByName("passLevelInfoUI")->activeSelf());
  EXPECT_EQ(UI::Click(UI::FindByName("closePassLevelInfoBtn")), "");
  EXPECT_FALSE(UI::FindByName("passLevelUI", true)->activeSelf());
  EXPECT_TRUE(UI::FindByName("addAmmoPanel")->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_EQ(UI::Click(UI::FindByName("closeAddAmmoPanelBtn")), "");
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(UI::FindByName("gameUI")->activeSelf());
  tw.StepSeconds(0.6f);
  EXPECT_EQ(ui->currentLevelCount, 2);
  EXPECT_EQ(Skeletons().size(), 2u);
  EXPECT_EQ(ui->CrateList.size(), 20u);

  EXPECT_EQ(PlayerPrefs::GetInt("TotalKillSkeletons", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PassLevelTime", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("canShowReviewPanel", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map1Star", -1), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("passedLevel"));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LookSensitivity", -1), 0.5f);
}
