// The home screen's panels in the interface's one style: framed buttons, and cards that hold each
// panel's title and buttons on every screen shape.
#include "home_fixture.h"
#include "support/panel_style_checks.h"

using namespace bb;

TEST_F(HomeSceneTest, EveryHomeButtonWearsAFrameFace) {
  LoadHome();
  tw.StepFrames(1);
  GameObject* root = UI::FindByName("homeUI", true);
  ASSERT_NE(root, nullptr);
  // The promoted game's icon shows its own picture.
  bbtest::ExpectButtonsWearFrames(*root, {"myIconADBtn"});
}

TEST_F(HomeSceneTest, EachHomePanelsCardHoldsItsTitleAndButtonsOnEveryScreenShape) {
  LoadHome();
  tw.StepFrames(1);
  for (const char* name : {"mapUI", "noAdsUI", "settingUI", "exitUI"}) {
    GameObject* panel = UI::FindByName(name, true);
    ASSERT_NE(panel, nullptr) << name;
    bbtest::ExpectCardHoldsPanel(*panel);
  }
}
