// Rewarded videos of the level: the triple-ammunition and full-health
// buttons, a video without its reward, and the not-ready tip.
#include "panels_fixture.h"
#include "platform/engine/io/localization.h"

using namespace leveltest;

namespace {
// Steps until the video has played, closed and the reward check has run.
void WaitForReward(TestWorld& tw) { tw.StepSeconds(0.8f + 1.1f); }
}  // namespace

TEST_F(PanelsTest, FullHealthFromFortyTakesSixtyStepsOfATwentiethOfASecond) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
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
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  Open(ui->addAmmoPanel);
  ui->gameUI->SetActive(false);
  Time::timeScale = 0;
  ui->videoAdd3XBulletBtn->Click();
  tw.StepSeconds(0.8f);
  EXPECT_EQ(Time::timeScale, 0) << "the panel is still up after the video";
  WaitForReward(tw);
  EXPECT_TRUE(GameData::shouldGet3XBullet);
  EXPECT_EQ(inventory->randomGetBulletCalls, 1);
  EXPECT_FALSE(Shown(ui->addAmmoPanel));
  EXPECT_TRUE(Shown(ui->gameUI));
  EXPECT_EQ(Time::timeScale, 1) << "the reward closed the panel";
}

// Time comes back only with the last pausing panel: a video closing, or a reward
// closing its own panel, leaves the game paused while another one is up.
TEST_F(PanelsTest, ARewardResumesTimeOnlyWhenNoPausingPanelIsUp) {
  struct Case {
    const char* name;
    Ref<GameObject> Tovo_GameUI::*panel;  // opened before the button
    Ref<GameObject> Tovo_GameUI::*other;  // still up after the reward, or null
    void (Tovo_GameUI::*press)();
  } cases[] = {
      {"add-health alone", &Tovo_GameUI::addHealthUI, nullptr, &Tovo_GameUI::OnClickVideoAddHealthBtn},
      {"add-health under pause", &Tovo_GameUI::addHealthUI, &Tovo_GameUI::pauseUI,
       &Tovo_GameUI::OnClickVideoAddHealthBtn},
      {"add-ammunition alone", &Tovo_GameUI::addAmmoPanel, nullptr, &Tovo_GameUI::OnClickVideoAdd3XBulletBtn},
      {"add-ammunition under add-health", &Tovo_GameUI::addAmmoPanel, &Tovo_GameUI::addHealthUI,
       &Tovo_GameUI::OnClickVideoAdd3XBulletBtn},
  };
  LoadPanels("MazeWall");
  for (const Case& c : cases) {
    Open(ui->*c.panel);
    if (c.other) Open(ui->*c.other);
    Time::timeScale = 0;
    (ui->*c.press)();
    bool ranBeforeTheReward = false;
    ASSERT_TRUE(tw.StepUntil(
        [&] {
          ranBeforeTheReward |= Time::timeScale != 0 && Shown(ui->*c.panel);
          return !Shown(ui->*c.panel);
        },
        4))
        << c.name;
    EXPECT_FALSE(ranBeforeTheReward) << c.name;
    EXPECT_EQ(Time::timeScale, c.other ? 0 : 1) << c.name;
    if (c.other) (ui->*c.other)->SetActive(false);
    ASSERT_TRUE(tw.StepUntil([] { return LevelAds::HasRewardedAd(); }, 3)) << c.name;
  }
}

// A slot pressed while no video is ready leaves the pending reward where it was.
TEST_F(PanelsTest, APressWithoutAReadyVideoKeepsThePendingPlacement) {
  LoadPanels("MazeWall", false);
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdGetWeaponB;
  Open(ui->addHealthUI);
  ui->videoAddHealthBtn->Click();
  Open(ui->addAmmoPanel);
  ui->videoAdd3XBulletBtn->Click();
  Open(ui->continueUI);
  ui->continueBtn->Click();
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdGetWeaponB);
  EXPECT_FALSE(ui->continueGame);
}

TEST_F(PanelsTest, VideoClosedWithoutTheRewardGrantsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall", true, false));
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
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall", false));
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
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdRemoveAds;
  ui->OnSuccessRewarded();
  EXPECT_TRUE(tw.Logged("has reward"));
  EXPECT_EQ(PellSDK::PellAds::curPlayerType, PellSDK::PellAds::PlayerType::RwdPlayer);
  EXPECT_EQ(inventory->randomGetBulletCalls, 0);
  EXPECT_FALSE(GameOverShown());
}
