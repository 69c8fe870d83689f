// The continue after a death: countdown, the video's revival once per level
// scene, and every way it ends in game over.
#include "panels_fixture.h"
#include "platform/engine/ui/ui_lookup.h"

using namespace leveltest;

namespace {
// Game time from now until pred() holds (or -1 after `timeout` seconds).
template <class F>
double SecondsUntil(TestWorld& tw, F&& pred, float timeout = 10) {
  const double start = Time::timeD;
  return tw.StepUntil(pred, timeout) ? Time::timeD - start : -1;
}
}  // namespace

TEST_F(PanelsTest, DeathWithNoVideoReadyGoesStraightToGameOver) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall", false));
  damage->Die();
  EXPECT_NEAR(SecondsUntil(tw, [&] { return GameOverShown(); }), 0.2, 0.02);
  EXPECT_FALSE(Shown(ui->continueUI));
  EXPECT_FALSE(tw.Logged("has reward"));
}

// Game over takes the head-up display away: its pause button (and P) must not
// open the pause panel over it.
TEST_F(PanelsTest, GameOverHidesTheHeadUpDisplayAndItsPauseButton) {
  LoadPanels("MazeWall", false);
  ASSERT_TRUE(Shown(ui->gameUI));
  damage->Die();
  ASSERT_TRUE(tw.StepUntil([&] { return GameOverShown(); }, 1));
  EXPECT_FALSE(Shown(ui->gameUI));
  EXPECT_NE(UI::Click(ui->pauseBtn->gameObject()), "");
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(Shown(ui->pauseUI));
  EXPECT_EQ(Time::timeScale, 1);
}

// A health top-up under way when the player dies stops: the dead player's
// read-out does not climb on the game-over screen.
TEST_F(PanelsTest, AHealthTopUpStopsAtTheDeath) {
  LoadPanels("MazeWall", false);
  damage->SetHealth(5);
  ui->OnShowAddHealthUI();
  ui->freeAddHealthBtn->Click();
  tw.StepSeconds(0.2f);
  ASSERT_GT(events->Health(), 5);
  damage->Die();
  tw.StepSeconds(2);
  EXPECT_TRUE(GameOverShown());
  EXPECT_FLOAT_EQ(events->Health(), 0);
}

TEST_F(PanelsTest, CountdownRunOutEndsTheGameSixSecondsAfterThePanelOpened) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  damage->Die();
  EXPECT_FALSE(Shown(ui->gameUI));
  EXPECT_NEAR(SecondsUntil(tw, [&] { return Shown(ui->continueUI); }), 0.8, 0.02);
  std::vector<std::string> shown{ui->timeCountText_ContinueUI->text};
  const double opened = Time::timeD;
  bool overEarly = false;
  while (Shown(ui->continueUI) && Time::timeD - opened < 8) {
    tw.StepFrames(1);
    overEarly |= GameOverShown();
    if (shown.back() != ui->timeCountText_ContinueUI->text) shown.push_back(ui->timeCountText_ContinueUI->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_NEAR(Time::timeD - opened, 6.0, 0.02);
  EXPECT_FALSE(overEarly);
  EXPECT_EQ(LevelAds::skippedVideoReports, 1);
  EXPECT_NEAR(SecondsUntil(tw, [&] { return GameOverShown(); }), 0.2, 0.02);
}

TEST_F(PanelsTest, ContinueVideoRevivesOnceAndTheNextDeathIsFinal) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  Vector3 at{5, 1, 5};
  events->transform()->SetPosition(at);
  ui->OnShowLowHealthUI();
  damage->Die();
  ASSERT_TRUE(tw.StepUntil([&] { return Shown(ui->continueUI); }, 2));
  ui->continueBtn->Click();
  EXPECT_FALSE(Shown(ui->continueUI));
  EXPECT_TRUE(ui->continueGame);
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdContinueGame);
  ASSERT_TRUE(tw.StepUntil([&] { return ui->hasShowContinueVideo; }, 3));
  EXPECT_FALSE(damage->isDead());
  EXPECT_FLOAT_EQ(events->Health(), 100);
  EXPECT_TRUE(MyData::isPlayerReborn);
  EXPECT_FALSE(MyData::isPlayerDie);
  EXPECT_TRUE(Shown(ui->gameUI));
  EXPECT_TRUE(ui->MoveCollider->activeSelf());
  EXPECT_FALSE(Shown(ui->lowHealthUI));
  EXPECT_EQ(events->transform()->position(), at) << "revives in place off Bridge";
  tw.StepSeconds(6.0f);  // the countdown runs out behind the revived player
  EXPECT_FALSE(GameOverShown());
  EXPECT_EQ(LevelAds::skippedVideoReports, 0);

  damage->Die();
  EXPECT_NEAR(SecondsUntil(tw, [&] { return GameOverShown(); }), 0.2, 0.02);
  EXPECT_FALSE(Shown(ui->continueUI));
}

TEST_F(PanelsTest, RevivalOnBridgeReturnsToTheBirthPosition) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("Bridge"));
  events->transform()->SetPosition({5, 1, 5});
  damage->Die();
  ASSERT_TRUE(tw.StepUntil([&] { return Shown(ui->continueUI); }, 2));
  ui->continueBtn->Click();
  ASSERT_TRUE(tw.StepUntil([&] { return ui->hasShowContinueVideo; }, 3));
  EXPECT_EQ(events->transform()->position(), bornPosition);
}

TEST_F(PanelsTest, ContinueVideoWithoutTheRewardEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall", true, false));
  damage->Die();
  ASSERT_TRUE(tw.StepUntil([&] { return Shown(ui->continueUI); }, 2));
  ui->continueBtn->Click();
  // Video 0.5 s, the check 1 s after its close, the failed continue 0.5 s, game over 0.2 s.
  const double t = SecondsUntil(tw, [&] { return GameOverShown(); });
  EXPECT_GT(t, 2.1);
  EXPECT_LT(t, 2.5);
  EXPECT_FALSE(ui->hasShowContinueVideo);
  EXPECT_TRUE(damage->isDead());
  tw.StepSeconds(5.0f);
  EXPECT_EQ(LevelAds::skippedVideoReports, 0) << "the countdown saw the button pressed";
}
