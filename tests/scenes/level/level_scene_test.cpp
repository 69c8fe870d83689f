// The three level scenes built from their maps, and one whole level played
// headless: the weapon offer, the skeleton shot dead with the player's gun,
// pass, next level, close the add-ammunition panel, and the saved keys.
#include "level_scene_fixture.h"

#include "game/combat/muzzle_flash_blink.h"
#include "game/combat/tovo_cover.h"
#include "game/state/game_data.h"
#include "game/util/my_pool_manager.h"
#include "platform/fps/messages.h"
#include "scenes/level/level_map.h"
#include "scenes/level/level_scene.h"
#include "support/captured_log.h"

using namespace levelscene;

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
    // Every scene starts without a gun, its twelve guns put away, the offer still to come.
    EXPECT_EQ(events()->CurrentWeaponIndex(), 0);
    EXPECT_EQ(Shown("chooseWeaponUI"), nullptr);
    EXPECT_NE(UI::FindByName("chooseWeaponUI", true), nullptr);
  }
  EXPECT_NE(layouts[0], layouts[1]);
  EXPECT_NE(layouts[1], layouts[2]);
}

// The first view of a level looks into the map: from every start, eye-high, nothing within 5 m
// ahead, and the player starts facing the way of its first start.
TEST_F(LevelSceneTest, EveryStartFacesIntoTheMap) {
  for (const char* name : {"MazeWall", "Bridge", "Center"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(tw.LoadScene(name));
    tw.StepFrames(1);
    const int walls = LayerMask::GetMask({"Default"});
    for (GameObject* start : GameObject::FindGameObjectsWithTag("PlayerBornPos")) {
      const Vector3 eye = start->transform()->position() + Vector3(0, 0.7f, 0);
      EXPECT_FALSE(Physics::Raycast(eye, start->transform()->forward(), 5, walls))
          << "a wall right in front of the start at " << eye.x << ", " << eye.z;
    }
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(Physics::Raycast(player->transform()->position() + Vector3(0, 0.7f, 0), player->transform()->forward(),
                                  5, walls));
  }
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
  tw.StepFrames(1);
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(Text("hasAmmoCountText"), "0/0");
  TakeTwoFreeGuns();
  EXPECT_EQ(Time::timeScale, 1);
  ASSERT_NE(Shown("gameUI"), nullptr);
  ASSERT_GT(events()->CurrentWeaponIndex(), 0);
  tw.StepSeconds(0.5f);
  EXPECT_EQ(ui->CrateList.size(), 20u);
  auto skeletons = LiveSkeletons();
  ASSERT_EQ(skeletons.size(), 1u);
  NewEnemy& skeleton = *skeletons[0];
  // Born at a cover point.
  bool atCover = false;
  for (auto& node : Tovo_CoverControl::Instance->myTovo_CoverNodes) {
    Vector3 d = node->transform()->position() - skeleton.transform()->position();
    atCover |= Vector3(d.x, 0, d.z).magnitude() < 0.01f;
  }
  EXPECT_TRUE(atCover);

  // Shoot it down with the drawn guns' bullets, drawing the other gun when one runs dry.
  auto dead = [&] {
    if (events()->CurrentWeaponAmmoCount() == 0) events()->NextWeapon();
    return LiveSkeletons().empty();
  };
  for (int tries = 0; tries < 8 && !dead(); ++tries) {
    if (!StandInSightOf(skeleton)) {
      tw.StepSeconds(0.5f);
      continue;
    }
    FireAt(skeleton, dead, 2.0f);
  }
  ASSERT_TRUE(LiveSkeletons().empty()) << "health left " << skeleton.currentHealth;
  EXPECT_EQ(skeleton.currentHealth, 0);
  EXPECT_EQ(GameData::totalKillEnemyCount, 1);

  ASSERT_TRUE(tw.StepUntil([] { return Shown("passLevelInfoUI") != nullptr; }, 3));
  EXPECT_NE(Shown("passLevelUI"), nullptr);
  EXPECT_EQ(UI::Click(UI::FindByName("closePassLevelInfoBtn")), "");
  EXPECT_FALSE(UI::FindByName("passLevelUI", true)->activeSelf());
  EXPECT_NE(Shown("addAmmoPanel"), nullptr);
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_EQ(UI::Click(UI::FindByName("closeAddAmmoPanelBtn")), "");
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_NE(Shown("gameUI"), nullptr);
  tw.StepSeconds(0.6f);
  EXPECT_EQ(ui->currentLevelCount, 2);
  EXPECT_EQ(LiveSkeletons().size(), 2u);
  EXPECT_EQ(ui->CrateList.size(), 20u);

  EXPECT_EQ(PlayerPrefs::GetInt("TotalKillSkeletons", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PassLevelTime", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("canShowReviewPanel", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map1Star", -1), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("passedLevel"));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LookSensitivity", -1), 0.5f);
}

TEST_F(LevelSceneTest, AMissingOrBrokenMapLogsAndGoesBackHome) {
  SceneManager::Register("Home", [] { GameObject::Create("homeMarker"); });
  SceneManager::Register("Nowhere", [] { BuildLevelScene("Nowhere"); });
  ASSERT_TRUE(tw.LoadScene("Nowhere"));
  tw.StepFrames(3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home") << "never a black level with no way out";
  EXPECT_NE(GameObject::Find("homeMarker"), nullptr);
  EXPECT_TRUE(bbtest::LogHas("no usable map for Nowhere"));
}

TEST_F(LevelSceneTest, LeavingALevelAnyWayReturnsItsCratesAndSkeletonsToThePool) {
  SceneManager::Register("Home", [] { GameObject::Create("homeMarker"); });
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  TakeTwoFreeGuns();
  tw.StepSeconds(2);
  ASSERT_NE(Tovo_GameUI::Instance.get(), nullptr);
  std::vector<Ref<GameObject>> spawned(Tovo_GameUI::Instance->CrateList.begin(),
                                       Tovo_GameUI::Instance->CrateList.end());
  for (auto& s : Tovo_GameUI::Instance->SkeletonList) spawned.push_back(s);
  ASSERT_GE(spawned.size(), 9u);
  // Not through the exit buttons: a plain scene load (the quit dialog, the drive mode, a test).
  ASSERT_TRUE(tw.LoadScene("Home"));
  tw.StepFrames(2);
  for (auto& go : spawned) {
    if (go) {
      EXPECT_FALSE(go->activeInHierarchy()) << go->name << " is still out in the next scene";
    }
  }
}

// One blink drives the gun's light and its flash mesh: both show for a moment on a shot, and the
// flash sits on the muzzle while the light stands ahead of it.
TEST_F(LevelSceneTest, AShotShowsTheMuzzleFlashMeshAndLightTogetherForAMoment) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(1);
  TakeTwoFreeGuns();
  tw.StepFrames(2);
  MuzzleFlashBlink* blink = nullptr;
  for (MuzzleFlashBlink* b : FindObjectsOfType<MuzzleFlashBlink>())
    if (b->gameObject()->activeInHierarchy() && b->transform()->Find("muzzleLight/muzzleFlash")) blink = b;
  ASSERT_NE(blink, nullptr) << "the drawn gun's muzzle";
  Transform* muzzle = blink->transform();
  Transform* light = muzzle->Find("muzzleLight");
  ASSERT_NE(light, nullptr);
  Transform* flash = light->Find("muzzleFlash");
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->gameObject()->activeInHierarchy());
  EXPECT_LT(Vector3::Distance(flash->position(), muzzle->position()), 0.05f) << "on the muzzle";
  EXPECT_GT(Vector3::Distance(light->position(), muzzle->position()), 0.3f) << "the light is ahead";

  blink->gameObject()->SendMessage(msg::Shoot);
  tw.StepFrames(1);
  EXPECT_TRUE(flash->gameObject()->activeInHierarchy());
  EXPECT_TRUE(light->gameObject()->activeInHierarchy());
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(flash->gameObject()->activeInHierarchy());
  EXPECT_FALSE(light->gameObject()->activeInHierarchy());
}
