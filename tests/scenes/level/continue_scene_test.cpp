// The continue in the real level scene: a death offers the countdown panel,
// a watched video puts the player back on its feet, and the next death ends
// the game.
#include <gtest/gtest.h>

#include "game/ads/pell_ads.h"
#include "game/ads/pell_events.h"
#include "game/level/tovo_game_ui.h"
#include "game/settings/settings.h"
#include "game/state/my_data.h"
#include "game/state/state_flow.h"
#include "level_scene_fixture.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/sdk/mediation/test_ad_network.h"
#include "scenes/level/level_scenes.h"
#include "support/test_world.h"

using namespace bb;

namespace {
class ContinueSceneTest : public levelscene::LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    PlayerPrefs::SetInt("showPrivacy", 1);  // consent answered: the ads start with the scene
    PellSDK::PellAds::ResetForNewRun();
  }

  // The scene with short test videos that fill and reward as asked; the weapon offer closed.
  void LoadMazeWall(bool videoFills) {
    mediation::PlacementBehaviour quick;
    quick.loadDelay = 0.1f;
    quick.seconds = 0.5f;
    quick.retryDelay = 0.2f;
    quick.fill = videoFills;
    mediation::CurrentTestAdNetwork()->SetBehaviour("rewarded", quick);
    ASSERT_TRUE(tw.LoadScene("MazeWall"));
    TakeTwoFreeGuns(3);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Time::timeScale, 1);
    ui = Tovo_GameUI::Instance.get();
    ASSERT_NE(ui, nullptr);
    damage = FindObjectOfType<PlayerDamageHandler>();
    ASSERT_NE(damage, nullptr);
  }
  void Kill() { damage->gameObject()->SendMessage("Damage", 500); }
  static bool Shown(const char* name) { return UI::FindByName(name) != nullptr; }

  Tovo_GameUI* ui = nullptr;
  PlayerDamageHandler* damage = nullptr;
};
}  // namespace

TEST_F(ContinueSceneTest, DeathOffersTheContinueAndAWatchedVideoRevives) {
  LoadMazeWall(true);
  Kill();
  ASSERT_TRUE(damage->isDead());
  ASSERT_TRUE(tw.StepUntil([] { return Shown("continueUI"); }, 2));
  EXPECT_FALSE(Shown("gameUI"));
  EXPECT_EQ(UI::Click(UI::FindByName("continueBtn")), "");
  ASSERT_TRUE(tw.StepUntil([&] { return !damage->isDead(); }, 4));
  EXPECT_FLOAT_EQ(damage->currentHealth, damage->maxHealth);
  EXPECT_FALSE(MyData::isPlayerDie);
  EXPECT_TRUE(Shown("gameUI"));
  EXPECT_TRUE(Shown("MoveCollider"));
  EXPECT_TRUE(Shown("ShootCollider"));
  EXPECT_FALSE(Shown("gameOverUI"));
  tw.StepSeconds(6.0f);  // the countdown's end changes nothing now
  EXPECT_FALSE(Shown("gameOverUI"));

  Kill();
  ASSERT_TRUE(tw.StepUntil([] { return Shown("gameOverUI"); }, 1));
  EXPECT_FALSE(Shown("continueUI"));
}

TEST_F(ContinueSceneTest, DeathWithoutAVideoEndsTheGameAtOnce) {
  LoadMazeWall(false);
  Kill();
  ASSERT_TRUE(tw.StepUntil([] { return Shown("gameOverUI"); }, 1));
  EXPECT_FALSE(Shown("continueUI"));
}
