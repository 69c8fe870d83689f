// The level's panels in the interface's one style: framed buttons, and cards that hold each panel's
// title and buttons on every screen shape.
#include "level_scene_fixture.h"
#include "support/panel_style_checks.h"

using namespace levelscene;

TEST_F(LevelSceneTest, EveryLevelButtonWearsAFrameFace) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(2);
  GameObject* canvas = UI::FindByName("Canvas", true);
  ASSERT_NE(canvas, nullptr);
  // The promoted game's icon on the game-over panel shows its own picture.
  bbtest::ExpectButtonsWearFrames(*canvas, {"myIconADBtn"});
}

TEST_F(LevelSceneTest, EachPanelsCardHoldsItsTitleAndButtonsOnEveryScreenShape) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(2);
  for (const char* name :
       {"pauseUI", "continueUI", "gameOverUI", "winUI", "addAmmoPanel", "addHealthUI", "passLevelUI", "shareUI"}) {
    GameObject* panel = UI::FindByName(name, true);
    ASSERT_NE(panel, nullptr) << name;
    // The promoted game's icon keeps to the screen's corner, over the panel's backdrop.
    bbtest::ExpectCardHoldsPanel(*panel, {"myIconADBtn"});
  }
}
