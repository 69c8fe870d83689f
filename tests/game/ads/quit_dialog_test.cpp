/*
 * Drives the quit dialog through the Escape key and through its buttons, on the services object
 * that BuildConsented returns. A key tap is followed by a few stepped frames so that the input is
 * handled, and then the tests read whether the panel is active, what Time::timeScale holds and
 * whether quitting was requested. The time scale is global, so the dialog has to put back the
 * value it found. The last test adds options panels that compete for the same key.
 */
#include <utility>

#include "game/util/options_panel.h"
#include "platform/engine/app/input.h"
#include "platform/engine/ui/button.h"
#include "platform/fps/key_bindings.h"
#include "tests/game/ads/ads_fixture.h"

using namespace bb;

TEST_F(AdsTest, BackKeyOpensQuitDialogInLevelScenesOnly) {
  // The four scenes are built alike, so only their names can account for a different result.
  for (const char* scene : {"MazeWall", "Bridge", "Center", "Home"})
    SceneManager::Register(scene, [] { GameObject::Create("floor"); });
  ASSERT_TRUE(tw.LoadScene("Home"));
  // Held as a Ref so that the check after each load can tell whether the object was destroyed,
  // which a raw pointer could not.
  Ref<Ads> ads = BuildConsented();
  struct Case {
    const char* scene;
    bool opens;
  };
  for (Case c : {Case{"MazeWall", true}, Case{"Home", false}, Case{"Bridge", true}, Case{"Center", true}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(tw.LoadScene(c.scene));
    ASSERT_TRUE(ads) << "the services object survives scene loads";
    // A dialog left open by the previous case would be closed by the next Escape instead of
    // opened, so each case starts with it hidden.
    ads->QuitGameUI->SetActive(false);
    Input::TapKey(KeyCode::Escape);
    tw.StepFrames(2);
    EXPECT_EQ(ads->QuitGameUI->activeSelf(), c.opens);
  }
}

TEST_F(AdsTest, QuitDialogButtons) {
  Ads* ads = BuildConsented();
  // The panels are activated directly, which keeps the key handling out of this test of the
  // buttons.
  ads->QuitGameUI->SetActive(true);
  ASSERT_EQ(UI::Click(UI::FindByName("noBtn")), "");
  EXPECT_FALSE(ads->QuitGameUI->activeSelf());
  EXPECT_FALSE(Application::isQuitRequested());
  ads->QuitPanelAgeCheckUI->SetActive(true);
  ASSERT_EQ(UI::Click(UI::FindByName("recheckAgeCheckBtn")), "");
  EXPECT_FALSE(ads->QuitPanelAgeCheckUI->activeSelf());
  ads->QuitGameUI->SetActive(true);
  ASSERT_EQ(UI::Click(UI::FindByName("yesBtn")), "");
  EXPECT_TRUE(Application::isQuitRequested());
}

// The dialog stops time while it is up and gives back what it found: the running game or the pause.
TEST_F(AdsTest, BackKeyStopsTimeBehindTheQuitDialogAndGivesItBack) {
  SceneManager::Register("MazeWall", [] { GameObject::Create("floor"); });
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  Ads* ads = BuildConsented();
  // The round that starts paused would catch a dialog that sets the scale to 1 on closing instead
  // of restoring what it found.
  for (float before : {1.0f, 0.0f}) {
    SCOPED_TRACE(before);
    Time::timeScale = before;
    Input::TapKey(KeyCode::Escape);
    tw.StepFrames(2);
    ASSERT_TRUE(ads->QuitGameUI->activeSelf());
    EXPECT_EQ(Time::timeScale, 0);
    float gameTime = Time::time;
    tw.StepFrames(10);
    EXPECT_EQ(Time::time, gameTime) << "time ran behind the dialog";
    Input::TapKey(KeyCode::Escape);  // asked again: the question is taken back
    tw.StepFrames(2);
    EXPECT_FALSE(ads->QuitGameUI->activeSelf());
    EXPECT_EQ(Time::timeScale, before);
  }
  // The loop's last round leaves the scale at 0, so it is set running again before checking that
  // the no button gives time back as the key does.
  Time::timeScale = 1;
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(2);
  ASSERT_EQ(UI::Click(UI::FindByName("noBtn")), "");
  EXPECT_FALSE(ads->QuitGameUI->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Application::isQuitRequested());
}

// Escape while a key binding waits for its key gives the binding up and nothing else, whichever
// of the two runs first in the frame; the next Escape asks again.
TEST_F(AdsTest, EscapeWhileAKeyBindingWaitsOnlyGivesTheBindingUp) {
  SceneManager::Register("MazeWall", [] { GameObject::Create("floor"); });
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  auto makeOptions = [&](const char* buttonName) {
    GameObject* canvas = tw.Make("optionsCanvas");
    auto* options = canvas->AddComponent<OptionsPanel>();
    options->panel = tw.Make("optionsPanel", canvas->transform());
    options->keyButtons[static_cast<int>(KeyAction::Reload)] =
        tw.Make(buttonName, options->panel->transform())->AddComponent<Button>();
    return Ref<OptionsPanel>(options);
  };
  Ref<OptionsPanel> before = makeOptions("keyBtnBefore");  // updates ahead of the services
  Ads* ads = BuildConsented();
  Ref<OptionsPanel> after = makeOptions("keyBtnAfter");
  tw.StepFrames(1);
  for (auto [options, button] : {std::pair{before, "keyBtnBefore"}, std::pair{after, "keyBtnAfter"}}) {
    SCOPED_TRACE(button);
    ASSERT_EQ(UI::Click(UI::FindByName(button)), "");
    tw.StepFrames(1);
    ASSERT_TRUE(options->waitingForKey());
    Input::TapKey(KeyCode::Escape);
    // Stepping three frames also catches a dialog that opens a frame or two after the binding has
    // been given up.
    tw.StepFrames(3);
    EXPECT_FALSE(options->waitingForKey()) << "Escape gives the binding up";
    EXPECT_FALSE(ads->QuitGameUI->activeSelf()) << "and opens no quit dialog";
    EXPECT_EQ(Time::timeScale, 1);
    // Escape must not be stored as the new key for Reload.
    EXPECT_EQ(KeyBindings::Get(KeyAction::Reload), KeyCode::R) << "the key is kept";
    Input::TapKey(KeyCode::Escape);
    tw.StepFrames(2);
    EXPECT_TRUE(ads->QuitGameUI->activeSelf()) << "with no binding waiting Escape asks";
    // The second round needs the dialog closed and time running again, as it expects both after
    // its own first Escape.
    ads->CloseQuitDialog();
  }
}
