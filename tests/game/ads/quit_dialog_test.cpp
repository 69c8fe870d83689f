#include "platform/engine/app/input.h"
#include "tests/game/ads/ads_fixture.h"

using namespace bb;

TEST_F(AdsTest, BackKeyOpensQuitDialogInLevelScenesOnly) {
  for (const char* scene : {"MazeWall", "Bridge", "Center", "Home"})
    SceneManager::Register(scene, [] { GameObject::Create("floor"); });
  ASSERT_TRUE(tw.LoadScene("Home"));
  Ref<Ads> ads = BuildConsented();
  struct Case {
    const char* scene;
    bool opens;
  };
  for (Case c : {Case{"MazeWall", true}, Case{"Home", false}, Case{"Bridge", true}, Case{"Center", true}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(tw.LoadScene(c.scene));
    ASSERT_TRUE(ads) << "the services object survives scene loads";
    ads->QuitGameUI->SetActive(false);
    Input::TapKey(KeyCode::Escape);
    tw.StepFrames(2);
    EXPECT_EQ(ads->QuitGameUI->activeSelf(), c.opens);
  }
}

TEST_F(AdsTest, QuitDialogButtons) {
  Ads* ads = BuildConsented();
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
  Time::timeScale = 1;
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(2);
  ASSERT_EQ(UI::Click(UI::FindByName("noBtn")), "");
  EXPECT_FALSE(ads->QuitGameUI->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Application::isQuitRequested());
}
