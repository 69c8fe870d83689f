// The level loop: spawning, the display, deaths, passes, the win and game over.
#include "level_fixture.h"

#include "game/state/saved_keys.h"

using namespace leveltest;

// The first batch is 8 + 1 = 9 crates and the second 12 - 1 = 11, 20 in all. The checks at 0.1 s
// and 0.25 s lie on either side of the 0.2 s wait.
TEST_F(LevelTest, LevelOnePlacesNineThenElevenCratesOnDistinctNodesAndOneSkeletonAfterAFifthOfASecond) {
  Load("MazeWall");
  EXPECT_EQ(ui->currentLevelCount, 1);
  EXPECT_EQ(ui->CrateList.size(), 9u);
  EXPECT_EQ(ActiveSkeletons(), 0);
  tw.StepSeconds(0.1f);
  EXPECT_EQ(ActiveSkeletons(), 0);
  tw.StepSeconds(0.15f);
  EXPECT_EQ(ActiveSkeletons(), 1);
  EXPECT_EQ(ui->SkeletonList.size(), 1u);
  ASSERT_EQ(ui->CrateList.size(), 20u);
  EXPECT_EQ(CratePlaces().size(), 20u);  // no two crates share a node
  int occupied = 0;
  for (auto& n : ui->newCrateNodes) occupied += n->IsOccupied();
  EXPECT_EQ(occupied, 20);
  EXPECT_EQ(ui->hasEnemyCountText->text, "1");
}

// Empty crates at the load, ammunition crates 0.2 s later, then one skeleton every 0.2 s.
TEST_F(LevelTest, CratesComeInTwoBatchesAndSkeletonsOneEveryFifthOfASecond) {
  Load("MazeWall");
  // Level 4 gives 12 empty and 8 ammunition crates with 4 skeletons. Level 9 gives 17 and 3 with
  // only 8 skeletons, because its ninth enemy comes later, on a kill.
  for (int level : {4, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayTo(level);
    // The level is cleared and loaded a second time so that `loaded` is the exact moment of the
    // load, which PlayTo has already stepped past.
    ui->RecycleObjs();
    ui->LoadLevel();
    const double loaded = Time::timeD;
    const int empty = 8 + level, ammo = 12 - level;
    // No frame has been stepped since LoadLevel, so the first batch must be placed inside the call
    // itself.
    ASSERT_EQ(ui->CrateList.size(), static_cast<size_t>(empty));
    for (auto& c : ui->CrateList) EXPECT_EQ(c->name, "crateNullTemplate");
    std::vector<double> spawnedAt;
    while (Time::timeD - loaded < 2.5) {
      tw.StepFrames(1);
      // Records one time per new skeleton. Two arriving in the same frame would get equal times,
      // and their gap of 0 would fail the check below.
      while (static_cast<int>(ui->SkeletonList.size()) > static_cast<int>(spawnedAt.size()))
        spawnedAt.push_back(Time::timeD - loaded);
    }
    ASSERT_EQ(ui->CrateList.size(), 20u);
    // The second batch is appended after the first, so list positions from `empty` on are the
    // ammunition crates.
    for (size_t i = static_cast<size_t>(empty); i < 20; ++i)
      EXPECT_EQ(ui->CrateList[i]->name, "crateGetBulletTemplate");
    EXPECT_EQ(20 - empty, ammo);
    const size_t skeletons = static_cast<size_t>(level == 9 ? 8 : level);
    ASSERT_EQ(spawnedAt.size(), skeletons);
    // Each wait starts at a frame, so each gap is 0.2 s give or take a frame.
    for (size_t i = 0; i < skeletons; ++i) EXPECT_NEAR(spawnedAt[i] - (i ? spawnedAt[i - 1] : 0.0), 0.2, 0.02) << i;
  }
}

TEST_F(LevelTest, FewerNodesThanCratesPlacesOnePerNodeAndLogsOnce) {
  // Level 1 wants 20 crates but has 5 nodes, so the first batch already fills them all. The
  // remaining draws of both batches have to give up, with one log line between them.
  Load("MazeWall", 5);
  tw.StepSeconds(0.5f);  // would hang in the second batch if the draw never gave up
  EXPECT_EQ(ui->CrateList.size(), 5u);
  EXPECT_EQ(CratePlaces().size(), 5u);
  int lines = 0;
  for (auto& l : Debug::Captured()) lines += l.text.find("every crate node is taken") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// The text keeps the fraction, 87.5%, while the slider cuts the same health to two decimals, 0.87.
// Rounding would give 0.88.
TEST_F(LevelTest, DisplayShowsNoAmmunitionWithoutAGunAndHealthInPercent) {
  Load("MazeWall");
  EXPECT_EQ(ui->hasAmmoCountText->text, "0/0");
  EXPECT_EQ(ui->hasHealthCountText->text, "100%");
  damage->SetHealth(87.5f);
  // The display follows the health on the next frame, not inside SetHealth.
  tw.StepFrames(1);
  EXPECT_EQ(ui->hasHealthCountText->text, "87.5%");
  EXPECT_FLOAT_EQ(ui->healthSlider->value(), 0.87f);
}

// One of three enemies is left: 1 / 3 = 0.333, cut to 0.33. The kill total is 2 because SetUp
// emptied the store, and the pass panel stays shut while an enemy lives.
TEST_F(LevelTest, EnemySliderReadsTruncatedRemainderAndKillsAreSaved) {
  Load("MazeWall");
  PlayTo(3);
  ui->OnEnemyDie();
  ui->OnEnemyDie();
  EXPECT_FLOAT_EQ(ui->enemySlider->value(), 0.33f);
  EXPECT_EQ(ui->hasEnemyCountText->text, "1");
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::TotalKillSkeletons, -1), 2);
  EXPECT_FALSE(ui->passLevelUI->activeSelf());
}

// Follows one pass from the last kill through two panels into level 2. Attacks and saved values
// change at the kill, the panel opens later, and the next level is loaded but stands still until
// the ammunition panel closes.
TEST_F(LevelTest, PassOpensThePanelAndNextLevelWaitsBehindTheAmmunitionPanel) {
  Load("MazeWall");
  // Lets the only skeleton spawn before it is reported dead.
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(Tovo_GameUI::EnemiesMayAttack());
  KillAll();
  EXPECT_FALSE(Tovo_GameUI::EnemiesMayAttack()) << "nothing attacks under the pass panel";
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::PassLevelTime, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::canShowReviewPanel, -1), 1);
  // Just past the 1.2 s after which the pass panel opens.
  tw.StepSeconds(1.25f);
  EXPECT_FALSE(ui->MoveCollider->activeSelf());  // moving and shooting stop 1 s after the pass
  EXPECT_TRUE(ui->passLevelUI->activeSelf());
  EXPECT_TRUE(ui->passLevelInfoUI->activeSelf());
  EXPECT_FALSE(ui->levelCompleteUI->activeSelf());
  EXPECT_FALSE(ui->star1->activeSelf());
  // Level 1 of 9 is 0.111, cut to 0.11.
  EXPECT_FLOAT_EQ(ui->passLevelSlider->value(), 0.11f);
  EXPECT_EQ(ui->killCount1Text->text, "1");

  ui->closePassLevelInfoBtn->Click();
  EXPECT_EQ(ui->currentLevelCount, 2);
  EXPECT_TRUE(Tovo_GameUI::EnemiesMayAttack()) << "the next level is on";
  EXPECT_TRUE(ui->addAmmoPanel->activeSelf());
  EXPECT_FALSE(ui->gameUI->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  // With the time scale at 0 the spawn waits do not advance, so a whole second of stepping brings
  // no skeleton.
  tw.StepSeconds(1.0f);
  EXPECT_EQ(ActiveSkeletons(), 0);  // frozen until the panel closes
  ui->closeAddAmmoPanelBtn->Click();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(ui->gameUI->activeSelf());
  EXPECT_TRUE(ui->MoveCollider->activeSelf());
  // Two skeletons need 0.4 s of running time, counted from the moment the panel closed.
  tw.StepSeconds(0.5f);
  EXPECT_EQ(ActiveSkeletons(), 2);
}

TEST_F(LevelTest, BrokenCrateNodeStaysTakenUntilTheNextLevelLoad) {
  Load("MazeWall");
  tw.StepSeconds(0.3f);
  // The node drawn last belongs to the crate placed last, which is CrateList.back(), the one
  // despawned next.
  const int id = ui->currentCrateNodeID;
  MyPoolManager::Despawn(ui->CrateList.back().get());  // the crate was broken
  EXPECT_TRUE(ui->newCrateNodes[static_cast<size_t>(id)]->IsOccupied());
  ui->currentLevelCount = 2;
  ui->RecycleObjs();
  // Marks all 24 nodes as taken. If LoadLevel did not free them first, no crate could be placed
  // and the count below would stay at 24.
  for (auto& n : ui->newCrateNodes) n->SetOccupied(true);
  ui->LoadLevel();  // frees every node, then takes 10 of them at once
  int occupied = 0;
  for (auto& n : ui->newCrateNodes) occupied += n->IsOccupied();
  // Level 2 places 8 + 2 = 10 empty crates at once; the ammunition crates have not come yet
  // because no time has passed.
  EXPECT_EQ(occupied, 10);
}

TEST_F(LevelTest, RecyclingReturnsEveryCrateAndSkeletonToThePool) {
  Load("MazeWall");
  PlayTo(4);
  ASSERT_EQ(ActiveSkeletons(), 4);
  ui->RecycleObjs();
  EXPECT_TRUE(ui->CrateList.empty());
  EXPECT_TRUE(ui->SkeletonList.empty());
  EXPECT_EQ(ActiveSkeletons(), 0);
  MyPoolManager* pm = MyPoolManager::Instance();
  // Level 1 made 9 empty crates and level 4 needs 8 + 4 = 12, so the pool grew by 3 and reused the
  // rest. All 12 must be back.
  EXPECT_EQ(pm->AvailableCount("crateNullTemplate"), 12u);
  EXPECT_EQ(pm->AvailableCount("crateGetBulletTemplate"), 11u);  // level 1's eleven, of which level 4 used 8
  EXPECT_EQ(pm->AvailableCount("skeletonTemplate"), 4u);
}

TEST_F(LevelTest, LevelNineSpawnsEightThenAMageWhenOneIsLeft) {
  Load("Bridge");
  PlayTo(9);
  EXPECT_EQ(ui->SkeletonList.size(), 8u);
  // The level counts nine enemies although only eight have spawned; the ninth is the Mage.
  EXPECT_EQ(ui->currentLevelEnemyCount, 9);
  EXPECT_EQ(GameData::CurrentSkeletonType, GameData::SkeletonType::Dark);
  // Seven kills leave two, which must not yet bring the Mage.
  for (int i = 0; i < 7; ++i) ui->OnEnemyDie();
  EXPECT_EQ(GameData::CurrentSkeletonType, GameData::SkeletonType::Dark);
  ui->OnEnemyDie();  // the eighth: one is left, the Mage comes
  EXPECT_EQ(GameData::CurrentSkeletonType, GameData::SkeletonType::Mage);
  // OnEnemyDie only reports a death and leaves the skeleton standing, so the eight and the Mage
  // are all still active.
  EXPECT_EQ(ActiveSkeletons(), 9);
  // The Mage is not entered in SkeletonList, so the list keeps its eight.
  EXPECT_EQ(ui->SkeletonList.size(), 8u);
  ui->OnEnemyDie();
  tw.StepSeconds(1.5f);
  EXPECT_TRUE(ui->levelCompleteUI->activeSelf());
  EXPECT_FALSE(ui->passLevelInfoUI->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map2Star", -1), 3);
  // The win panel belongs to Center; on Bridge the ninth level ends in the level-complete view.
  EXPECT_FALSE(ui->winUI->activeSelf());
}

TEST_F(LevelTest, LevelNineOfCenterWinsWithThreeStarsAndTheLastUnlock) {
  Load("Center");
  EXPECT_TRUE(GameData::isThirdMap);
  PlayTo(9);
  // The loop also covers the Mage: the eighth report brings it, the count is still 1, and the
  // ninth report ends the level.
  KillAll();
  // No time has passed since the last kill, so the stars, the unlock code and the stop of movement
  // must all happen inside that call. On an ordinary pass movement stops 1 s later.
  EXPECT_EQ(PlayerPrefs::GetInt("part1Map3Star", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("passedLevel", -1), 13);
  EXPECT_FALSE(ui->MoveCollider->activeSelf());
  tw.StepSeconds(1.2f);
  EXPECT_TRUE(ui->winUI->activeSelf());
  EXPECT_FALSE(ui->passLevelUI->activeSelf());
  EXPECT_EQ(LevelAds::videoAdRequests, 1);
  EXPECT_EQ(LevelAds::bannerShowRequests, 1);
}

TEST_F(LevelTest, NoInterstitialOnLevelsOneAndTwo) {
  Load("MazeWall");
  for (int level : {1, 2}) {
    PlayTo(level);
    KillAll();
    tw.StepSeconds(1.5f);
    EXPECT_TRUE(ui->passLevelUI->activeSelf()) << level;
  }
  // The counter has run over both passes, so one check covers levels 1 and 2. The pass of level 3
  // then raises it to 1.
  EXPECT_EQ(LevelAds::videoAdRequests, 0);
  PlayTo(3);
  KillAll();
  tw.StepSeconds(1.5f);
  EXPECT_EQ(LevelAds::videoAdRequests, 1);
}

// The panel waits 1 s, then 0.2 s more whether or not an interstitial was asked for.
TEST_F(LevelTest, PassPanelOpensOneAndAFifthSecondsAfterTheLastKillOnEveryLevel) {
  Load("MazeWall");
  struct Case {
    int level;
    int interstitials;
  };
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{8, 1}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayTo(c.level);
    // The panel of the previous case may still be open, and StepUntil would then return at once
    // and measure no wait.
    ui->passLevelUI->SetActive(false);
    LevelAds::ResetCounters();
    KillAll();
    const double killed = Time::timeD;
    ASSERT_TRUE(tw.StepUntil([&] { return ui->passLevelUI->activeSelf(); }, 3));
    // 1.0 s and 0.2 s make 1.2 s; the tolerance allows for the waits ending on whole frames.
    EXPECT_NEAR(Time::timeD - killed, 1.2, 0.02);
    EXPECT_EQ(LevelAds::videoAdRequests, c.interstitials);
    EXPECT_EQ(LevelAds::bannerShowRequests, 1);
  }
}

// The win skips the extra 0.2 s of an ordinary pass, so the panel is due at 1.0 s, not 1.2 s.
TEST_F(LevelTest, WinPanelOpensOneSecondAfterTheLastKillOfCenter) {
  Load("Center");
  PlayTo(9);
  KillAll();
  const double killed = Time::timeD;
  ASSERT_TRUE(tw.StepUntil([&] { return ui->winUI->activeSelf(); }, 3));
  EXPECT_NEAR(Time::timeD - killed, 1.0, 0.02);
}

TEST_F(LevelTest, PlayerDeathEndsInGameOverAndRaisesTheEvent) {
  Load("MazeWall");
  int raised = 0;
  // The handler refers to a local while the event is static; SetUp of the next test removes it.
  Tovo_GameUI::OnGameOver.Add([&] { ++raised; });
  // Far more than full health, so one hit kills. The flag, the event and the stop of shooting
  // follow inside the call, and the panel only after some time.
  damage->Damage(500);
  EXPECT_TRUE(MyData::isPlayerDie);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(ui->ShootCollider->activeSelf());
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(ui->gameOverUI->activeSelf());
  EXPECT_EQ(LevelAds::videoAdRequests, 0);  // level 1
  EXPECT_FALSE(PlayerPrefs::HasKey("PassLevelTime"));
}

// Cutting to two decimals turns 0.756 into 0.75 and 0.339 into 0.33, where rounding would give
// 0.76 and 0.34. The cut value is what gets stored, shown and applied.
TEST_F(LevelTest, LookAndSmoothSettingsAreTruncatedSavedAndApplied) {
  Load("MazeWall");
  ui->lookSlider->SetValue(0.756f);
  ui->OnLookValueChanged(ui->lookSlider->value());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LookSensitivity", -1), 0.75f);
  EXPECT_EQ(ui->lookValueText->text, "0.75");
  // The sensitivity is scaled, not copied. The pairs tested here and in the next test, 0.75 to
  // 0.18 and 0.4 to 0.11, both fit 0.03 + 0.2 times the setting.
  EXPECT_FLOAT_EQ(look->rotationSensitivity.x, 0.18f);
  EXPECT_FLOAT_EQ(look->rotationSensitivity.y, 0.18f);
  ui->smoothSlider->SetValue(0.339f);
  ui->OnSmoothValueChanged(ui->smoothSlider->value());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LookSmooth", -1), 0.33f);
  EXPECT_FLOAT_EQ(touch->smoothWeight, 0.33f);
}

TEST_F(LevelTest, CreationWritesTheSavedLookSettingsAgain) {
  // Set after SetUp has emptied the store and before Load. The values found in the store
  // afterwards can therefore only come from the controller writing these fields back.
  MyData::LookSensitivity = 0.4f;
  MyData::LookSmooth = 0.2f;
  Load("MazeWall");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LookSensitivity", -1), 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LookSmooth", -1), 0.2f);
  EXPECT_FLOAT_EQ(look->rotationSensitivity.x, 0.11f);
}
