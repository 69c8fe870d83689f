// Rewarded videos of the level: the triple-ammunition and full-health
// buttons, a video without its reward, and the not-ready tip.
#include "platform/engine/io/localization.h"
#include "panels_fixture.h"

using namespace leveltest;

namespace {
// Steps until the video has played, closed and the reward check has run.
void WaitForReward(TestWorld& tw) { tw.StepSeconds(0.8f + 1.1f); }
}  // namespace

TEST_F(PanelsTest, FullHealthFromFortyTakesSixtyStepsOfATwentiethOfASecond) {
  LoadPanels("MazeWall");
  damage->SetHealth(40);
  ui->OnShowAddHealthUI();
  ui->videoAddHealthBtn->Click();
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdAddFullHealth);
  // The video plays on real time while the panel keeps the game paused; its close resumes it.
  ASSERT_TRUE(tw.StepUntil([] { return Time::timeScale == 1; }, 3));
  ASSERT_TRUE(tw.StepUntil([&] { return events->Health() > 40; }, 2));
  EXPECT_TRUE(tw.Logged("has reward"));
  EXPECT_FALSE(Shown(ui->addHealthUI));
  const double start = Time::timeD - 0.05;
  ASSERT_TRUE(tw.StepUntil([&] { return events->Health() >= 100; }, 5));
  EXPECT_NEAR(Time::timeD - start, 60 * 0.05, 0.05);
  tw.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(events->Health(), 100);
  EXPECT_EQ(PellSDK::PellAds::curPlayerType, PellSDK::PellAds::PlayerType::RwdPlayer);
}

TEST_F(PanelsTest, TripleAmmunitionGrantsARandomGunsAmmunitionAndClosesThePanel) {
  LoadPanels("MazeWall");
  Open(ui->addAmmoPanel);
  ui->gameUI->SetActive(false);
  Time::timeScale = 0;
  ui->videoAdd3XBulletBtn->Click();
  EXPECT_EQ(Time::timeScale, 1);
  WaitForReward(tw);
  EXPECT_TRUE(GameData::shouldGet3XBullet);
  EXPECT_EQ(inventory->randomGetBulletCalls, 1);
  EXPECT_FALSE(Shown(ui->addAmmoPanel));
  EXPECT_TRUE(Shown(ui->gameUI));
}

TEST_F(PanelsTest, VideoClosedWithoutTheRewardGrantsNothing) {
  LoadPanels("MazeWall", true, false);
  Open(ui->addAmmoPanel);
  ui->videoAdd3XBulletBtn->Click();
  WaitForReward(tw);
  EXPECT_FALSE(tw.Logged("has reward"));
  EXPECT_FALSE(GameData::shouldGet3XBullet);
  EXPECT_EQ(inventory->randomGetBulletCalls, 0);
  EXPECT_TRUE(Shown(ui->addAmmoPanel));
  EXPECT_FALSE(GameOverShown());
}

TEST_F(PanelsTest, NoVideoReadyShowsTheVideoTipForTwoSecondsOfGameTime) {
  LoadPanels("MazeWall", false);
  Open(ui->addHealthUI);
  Time::timeScale = 0;  // the add-health panel pauses
  ui->videoAddHealthBtn->Click();
  EXPECT_TRUE(Shown(ui->tipsUI));
  EXPECT_EQ(ui->tipsText->text, Localization::Get("Game.Video"));
  EXPECT_NE(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdAddFullHealth);
  tw.StepSeconds(3.0f);
  EXPECT_TRUE(Shown(ui->tipsUI)) << "frozen while paused";
  ui->freeAddHealthBtn->Click();
  tw.StepSeconds(1.9f);
  EXPECT_TRUE(Shown(ui->tipsUI));
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(Shown(ui->tipsUI));
}

TEST_F(PanelsTest, APlacementOfAnotherScreenIsReportedAndGrantsNothingHere) {
  LoadPanels("MazeWall");
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdRemoveAds;
  ui->OnSuccessRewarded();
  EXPECT_TRUE(tw.Logged("has reward"));
  EXPECT_EQ(PellSDK::PellAds::curPlayerType, PellSDK::PellAds::PlayerType::RwdPlayer);
  EXPECT_EQ(inventory->randomGetBulletCalls, 0);
  EXPECT_FALSE(GameOverShown());
}
