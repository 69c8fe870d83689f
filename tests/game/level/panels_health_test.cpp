// The low-health warning, the add-health panel once per level scene, free
// health and the health text's pulse.
#include "game/combat/player_weapon_hooks.h"
#include "panels_fixture.h"

using namespace leveltest;

TEST_F(PanelsTest, LowHealthWarningBeepsOnceASecondWhileShown) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  ui->OnShowLowHealthUI();
  EXPECT_TRUE(Shown(ui->lowHealthUI));
  EXPECT_EQ(ui->lowHealthBeeps, 1);
  ui->OnShowLowHealthUI();  // a second hit while shown starts nothing new
  // Beeps fall at 0, 1 and 2 s, which makes 3. A second loop started by the repeated call would
  // have counted more.
  tw.StepSeconds(2.5f);
  EXPECT_EQ(ui->lowHealthBeeps, 3);
  // Hiding the panel is what ends the beeping; two further seconds add nothing.
  ui->lowHealthUI->SetActive(false);
  tw.StepSeconds(2.0f);
  EXPECT_EQ(ui->lowHealthBeeps, 3);
  ui->OnShowLowHealthUI();  // may open again after a gain hid it
  EXPECT_TRUE(Shown(ui->lowHealthUI));
  EXPECT_EQ(ui->lowHealthBeeps, 4);
}

TEST_F(PanelsTest, AddHealthPanelPausesOnceInALevelScene) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  ui->OnShowAddHealthUI();
  EXPECT_TRUE(Shown(ui->addHealthUI));
  EXPECT_TRUE(ui->hasShowAddHealth);
  EXPECT_EQ(Time::timeScale, 0);
  ui->freeAddHealthBtn->Click();
  EXPECT_FALSE(Shown(ui->addHealthUI));
  EXPECT_EQ(Time::timeScale, 1);
  // Taking the free health is reported as a skipped video.
  EXPECT_EQ(LevelAds::skippedVideoReports, 1);
  // hasShowAddHealth is set by now, so this call neither opens the panel nor stops time.
  ui->OnShowAddHealthUI();
  EXPECT_FALSE(Shown(ui->addHealthUI));
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PanelsTest, FreeHealthAtNinetyStopsAtAHundredAndTheTextShrinksBack) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  damage->SetHealth(90);
  Open(ui->lowHealthUI);
  Open(ui->addHealthUI);
  ui->freeAddHealthBtn->Click();
  EXPECT_FALSE(Shown(ui->lowHealthUI));
  tw.StepSeconds(0.3f);
  EXPECT_GT(ui->hasHealthCountText->transform()->localScale().x, 1.1f);  // growing
  tw.StepSeconds(0.3f);
  // Of the 30 points only 10 fit: at 0.05 s each, 90 reaches 100 after about 0.5 s.
  EXPECT_FLOAT_EQ(events->Health(), 100);
  // All 30 points would be through after 1.5 s; by 1.6 s the health would show any that went past
  // the cap.
  tw.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(events->Health(), 100);
  EXPECT_NEAR(ui->hasHealthCountText->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(PanelsTest, FreeHealthAddsThirtyPointsOneEveryTwentiethOfASecond) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  damage->SetHealth(20);
  Open(ui->addHealthUI);
  ui->freeAddHealthBtn->Click();
  tw.StepSeconds(0.5f);
  // Ten steps fit into 0.5 s, so 20 becomes about 30. The tolerance allows for the frame on which
  // the first point lands.
  EXPECT_NEAR(events->Health(), 29, 1);
  tw.StepSeconds(1.5f);
  // The 30 points need 1.5 s; after 2 s in all the health must have stopped at 20 + 30 = 50.
  EXPECT_FLOAT_EQ(events->Health(), 50);
  EXPECT_NEAR(ui->hasHealthCountText->transform()->localScale().x, 1.0f, 1e-3f);
}

// The player's damage handling after each hit: below 30 the warning, below 15 the panel as well.
TEST_F(PanelsTest, HitsBelowTheThresholdsWarnThenPauseWithThePanelOnlyOnce) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  // Exactly 30 is not below the limit, so no warning; 20 lies between the two limits and gives the
  // warning alone.
  OnPlayerHealthAfterHit(30);
  EXPECT_FALSE(Shown(ui->lowHealthUI));
  OnPlayerHealthAfterHit(20);
  EXPECT_TRUE(Shown(ui->lowHealthUI));
  EXPECT_FALSE(Shown(ui->addHealthUI));
  tw.StepSeconds(1.5f);
  EXPECT_EQ(ui->lowHealthBeeps, 2);

  OnPlayerHealthAfterHit(10);
  EXPECT_TRUE(Shown(ui->addHealthUI));
  EXPECT_EQ(Time::timeScale, 0);
  tw.StepSeconds(3.0f);
  EXPECT_EQ(ui->lowHealthBeeps, 2) << "the beep stands still while paused";
  ui->freeAddHealthBtn->Click();

  // 12 is below 15 again, but the panel has had its one showing in this scene, so the game keeps
  // running.
  OnPlayerHealthAfterHit(12);
  EXPECT_FALSE(Shown(ui->addHealthUI));
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PanelsTest, ALethalHitOpensNeitherHealthPanelAndTheContinueRuns) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  // Needed because the hit arrives as a Damage message here, while the test above calls
  // OnPlayerHealthAfterHit itself.
  InstallPlayerDamageHooks(damage);
  damage->gameObject()->SendMessage("Damage", 500);
  ASSERT_TRUE(damage->isDead());
  EXPECT_FALSE(Shown(ui->lowHealthUI));
  EXPECT_FALSE(Shown(ui->addHealthUI));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(ui->hasShowAddHealth) << "the panel stays available after a revival";
  EXPECT_TRUE(tw.StepUntil([&] { return Shown(ui->continueUI); }, 1.5f));
}
