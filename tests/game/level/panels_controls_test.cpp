// Head-up display buttons, the pause panel, the sniper zoom, and the rate,
// share, exit and back-home buttons.
#include "game/combat/tovo_sniper_gun.h"
#include "game/state/saved_keys.h"
#include "panels_fixture.h"

using namespace leveltest;

TEST_F(PanelsTest, PauseWaitsThenFreezesAndResumeRestoresTheDisplay) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  // The HUD goes at once, but the panel comes after a delay: still hidden at 0.25 s, up by 0.35 s.
  // Resuming has no such wait, so the checks after its click need no step.
  ui->pauseBtn->Click();
  EXPECT_FALSE(Shown(ui->gameUI));
  tw.StepSeconds(0.25f);
  EXPECT_FALSE(Shown(ui->pauseUI));
  tw.StepSeconds(0.1f);
  EXPECT_TRUE(Shown(ui->pauseUI));
  EXPECT_EQ(Time::timeScale, 0);
  ui->pauseResumeBtn->Click();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Shown(ui->pauseUI));
  EXPECT_TRUE(Shown(ui->gameUI));
}

// LoadPanels registers just the map, so loading 'Home' fails here. The exit has already torn the
// level's controller down by then, and the old scene has to go on running without it.
TEST_F(PanelsTest, ExitToAMissingHomeLogsOnceAndKeepsRunningWithoutTheController) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  tw.StepSeconds(0.3f);  // a skeleton is out
  ASSERT_GT(ActiveSkeletons(), 0);
  ui->pauseBtn->Click();
  tw.StepSeconds(0.4f);
  auto* ads = Nuvo::Instance->ads.get();
  // Cleared first, so that the true read after the click can come from the exit alone.
  ads->BannerNeedShow = false;
  ui->pauseExitBtn->Click();
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(ads->BannerNeedShow);
  EXPECT_EQ(ActiveSkeletons(), 0);  // back in the pool
  // The skeletons are recycled within the click, while the controller and its root are looked for
  // two frames later, once their removal has taken effect.
  tw.StepFrames(2);
  EXPECT_FALSE(Tovo_GameUI::Instance);
  EXPECT_EQ(GameObject::Find("GameUIRoot"), nullptr);
  int lines = 0;
  // The bool adds 0 or 1, which makes this a count of matching lines. A total of 1 also rules out
  // a load that is retried every frame.
  for (auto& l : Debug::Captured()) lines += l.text.find("Scene 'Home' couldn't be loaded") != std::string::npos;
  EXPECT_EQ(lines, 1);
  tw.StepSeconds(0.5f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "MazeWall");
}

TEST_F(PanelsTest, BackHomeRecyclesAndKeepsTheController) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  tw.StepSeconds(0.3f);
  Open(ui->passLevelUI);
  Open(ui->levelCompleteUI);
  ui->backHomeBtn->Click();
  EXPECT_EQ(ActiveSkeletons(), 0);
  EXPECT_TRUE(ui->CrateList.empty() || CratePlaces().empty());
  tw.StepFrames(2);
  // Unlike the exit from the pause panel, this way home leaves the controller alive after the same
  // two frames.
  EXPECT_TRUE(Tovo_GameUI::Instance);
}

TEST_F(PanelsTest, ZoomViewTruncatesTheSliderAndQuitRestoresTheSavedLook) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  ui->lookSlider->SetValue(0.756f);
  ui->OnLookValueChanged(0.756f);
  // The zoom click is ignored unless this flag is set, so it has to come before the click.
  MyData::isSniperGunNow_b = true;
  // No change event is sent, so the view checked below is the work of the button's handler and not
  // of the slider.
  ui->zoomSlider->SetValueWithoutNotify(0.756f);
  ui->zoomBtn->gameObject()->SetActive(true);
  ui->zoomBtn->Click();
  EXPECT_TRUE(Shown(ui->zoomUI));
  EXPECT_FALSE(Shown(ui->gameUI));
  EXPECT_FALSE(ui->myWeaponCamera->enabled());
  // The slider is cut to two decimals: 0.756 counts as 0.75, and 60 - 40 * 0.75 = 30. Uncut it
  // would give 29.76. The 0.5 set next gives 60 - 40 * 0.5 = 40.
  EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 30);

  ui->zoomSlider->SetValueWithoutNotify(0.5f);
  ui->OnClickZoomUIChangeZoomView();
  EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 40);
  EXPECT_FLOAT_EQ(MyData::LookSensitivity, 0.525f);
  EXPECT_FLOAT_EQ(look->rotationSensitivity.x, 0.13f);  // 0.525 / 5 + 0.03, cut
  // The default of -1 tells a missing key from a saved value.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SavedKeys::LookSensitivity, -1), 0.75f) << "the zoom look is not saved";

  ui->OnClickZoomUQuitZoomBtn();
  EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 60);
  EXPECT_FALSE(Shown(ui->zoomUI));
  EXPECT_TRUE(ui->myWeaponCamera->enabled());
  EXPECT_TRUE(Shown(ui->gameUI));
  EXPECT_FLOAT_EQ(MyData::LookSensitivity, 0.75f);
  // The normal look follows the same rule as the zoomed one: 0.75 / 5 + 0.03 = 0.18, with nothing
  // left to cut.
  EXPECT_FLOAT_EQ(look->rotationSensitivity.x, 0.18f);
  EXPECT_FLOAT_EQ(look->rotationSensitivity.y, 0.18f);
}

TEST_F(PanelsTest, TheZoomViewIsLeftWhenTheSniperGunGoesOrThePlayerDies) {
  struct Case {
    const char* what;
    bool die;
  };
  for (const Case c : {Case{"another gun drawn", false}, Case{"death", true}}) {
    SCOPED_TRACE(c.what);
    // Each case loads the scene again, so the second starts with a new controller, and LoadPanels
    // points ui at it.
    ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
    MyData::isSniperGunNow_b = true;
    ui->zoomBtn->gameObject()->SetActive(true);
    ui->zoomBtn->Click();
    // Frames pass with the flag still set to show that the zoom does not close by itself; one
    // frame after the change is then enough to close it.
    tw.StepFrames(2);
    ASSERT_TRUE(Shown(ui->zoomUI)) << "stays while the sniper gun is drawn";
    if (c.die)
      damage->Die();
    else
      MyData::isSniperGunNow_b = false;
    tw.StepFrames(1);
    EXPECT_FALSE(Shown(ui->zoomUI));
    EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 60);
    EXPECT_TRUE(ui->myWeaponCamera->enabled());
  }
}

TEST_F(PanelsTest, ZoomWithAnotherGunDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  // The flag decides, not the button: the same click that opens the zoom in the tests above leaves
  // the HUD and the resting view of 60 alone.
  MyData::isSniperGunNow_b = false;
  ui->zoomBtn->Click();
  EXPECT_FALSE(Shown(ui->zoomUI));
  EXPECT_TRUE(Shown(ui->gameUI));
  EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 60);
}

TEST_F(PanelsTest, SniperGunShowsTheZoomButtonWhileDrawn) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  GameObject* gun = GameObject::Create("M95");
  // Kept inactive while the component is added, so its enable step runs only after ZoomButton has
  // been assigned.
  gun->SetActive(false);
  gun->AddComponent<Tovo_SniperGun>()->ZoomButton = ui->zoomBtn->gameObject();
  // Hidden beforehand, so the button can be active below only because drawing the gun showed it.
  ui->zoomBtn->gameObject()->SetActive(false);
  gun->SetActive(true);
  EXPECT_TRUE(MyData::isSniperGunNow_b);
  EXPECT_TRUE(ui->zoomBtn->gameObject()->activeSelf());
  gun->SetActive(false);  // switched to another gun
  EXPECT_FALSE(MyData::isSniperGunNow_b);
  EXPECT_FALSE(ui->zoomBtn->gameObject()->activeSelf());
}

TEST_F(PanelsTest, RateSavesTheKeyAndOpensTheStoreShareSendsTextSubjectAndLink) {
  // SetUp resets the settings for each test, so the address is set here, before LoadPanels builds
  // the services.
  Settings::Get().taptapStoreUrl = "https://store.example/boneblast";
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  Open(ui->winUI);
  ui->winRateBtn->Click();
  EXPECT_EQ(MyData::hasClickRateBtn_3_5, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::hasClickRateBtn_3_5, 0), 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://store.example/boneblast");
  ui->winShareBtn->Click();
  // Asserted rather than expected, because the lines below dereference the request.
  ASSERT_TRUE(ShareSheet::lastRequest());
  EXPECT_EQ(ShareSheet::lastRequest()->subject, "Boneblast!");
  EXPECT_EQ(ShareSheet::lastRequest()->url, "https://store.example/boneblast");
  EXPECT_EQ(ShareSheet::lastRequest()->text, Nuvo::ShareText());
}

TEST_F(PanelsTest, RateAndShareHiddenWhenTheChannelHasNoStorePage) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall", true, true, Nuvo::Channel::a233));
  ui->StartCoroutine(ui->ShowWinUI());
  tw.StepSeconds(0.1f);
  // activeSelf reads the button's own flag, so a hidden parent panel cannot make this pass.
  EXPECT_FALSE(ui->winRateBtn->gameObject()->activeSelf());
  EXPECT_FALSE(ui->winShareBtn->gameObject()->activeSelf());
}

TEST_F(PanelsTest, NextWeaponAndReloadButtonsAskTheFramework) {
  ASSERT_NO_FATAL_FAILURE(LoadPanels("MazeWall"));
  // No gun held: both are refused by the framework and nothing breaks.
  ui->nextWeaponBtn->Click();
  ui->reloadBtn->Click();
  EXPECT_EQ(events->CurrentWeaponIndex(), 0);
}
