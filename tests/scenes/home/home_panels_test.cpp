// The home screen's dialogs and buttons: exit, no-ads, settings, share, rate,
// update and the self-promotion ads.
#include "platform/engine/app/input.h"
#include "tests/scenes/home/home_fixture.h"

using namespace bb;

TEST_F(HomeSceneTest, BackShowsTheExitDialogAndNoRestoresTheTimeScale) {
  LoadHome();
  tw.StepFrames(2);
  EXPECT_FALSE(Active("exitUI"));
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(2);
  EXPECT_TRUE(Active("exitUI"));
  Time::timeScale = 0;
  ASSERT_EQ(Click("exitNoBtn"), "");
  EXPECT_FALSE(Active("exitUI"));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Application::isQuitRequested());
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(2);
  ASSERT_EQ(Click("exitYesBtn"), "");
  EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(HomeSceneTest, TheFirstHomeScreenOfARunShowsNoSelfPromotionTheNextOneDoes) {
  LoadHome();
  tw.StepFrames(2);
  EXPECT_TRUE(HomeSelfPromo::StandIn::shown.empty());
  LoadHome();
  tw.StepFrames(2);
  EXPECT_EQ(HomeSelfPromo::StandIn::shown, (std::vector<std::string>{"video", "icon"}));
  // Settings hide the video; closing them brings back the icon, then the video.
  ASSERT_EQ(Click("settingBtn"), "");
  EXPECT_TRUE(Active("settingUI"));
  EXPECT_EQ(HomeSelfPromo::StandIn::shown, (std::vector<std::string>{"icon"}));
  ASSERT_EQ(Click("settingCloseBtn"), "");
  EXPECT_FALSE(Active("settingUI"));
  EXPECT_EQ(HomeSelfPromo::StandIn::shown, (std::vector<std::string>{"icon", "video"}));
}

TEST_F(HomeSceneTest, NoAdsPanelShowsThePeriodAndTheCountdownText) {
  LoadHome();
  tw.StepFrames(2);
  Ads* ads = Nuvo::Instance->ads.get();
  ads->noAdsTime = 25;
  ASSERT_EQ(Click("noAdsBtn"), "");
  EXPECT_TRUE(Active("noAdsUI"));
  EXPECT_TRUE(Active("showAdsPanel"));
  EXPECT_FALSE(Active("noAdsPanel"));
  EXPECT_EQ(Named("noAdsTimeText")->GetComponent<Text>()->text, "25");
  EXPECT_EQ(Named("noAdsTimeText2")->GetComponent<Text>()->text, "25");
  EXPECT_TRUE(ads->hasShowRemoveAdsTipsUI);
  ads->noAdsTimeText = "12:34";
  tw.StepSeconds(1.1f);
  EXPECT_EQ(Named("noAdsBtnLeftTimeText")->GetComponent<Text>()->text, "12:34");
  EXPECT_EQ(Named("noAdsUILeftTimeText")->GetComponent<Text>()->text, "剩余时间：12:34");
  for (const char* close : {"closeNoAdsBtn", "closeNoAdsBtn3"}) {
    ASSERT_EQ(Click(close), "");
    EXPECT_FALSE(Active("noAdsUI"));
    ASSERT_EQ(Click("noAdsBtn"), "");
  }
  ads->noAds = 1;
  ASSERT_EQ(Click("noAdsBtn"), "");
  EXPECT_FALSE(Active("showAdsPanel"));
  EXPECT_TRUE(Active("noAdsPanel"));
}

TEST_F(HomeSceneTest, TheRemoveAdsRewardSwitchesThePanelHalfASecondAfterTheVideoCloses) {
  QuickAds();
  LoadHome();
  Ads* ads = Nuvo::Instance->ads.get();
  ASSERT_TRUE(tw.StepUntil([&] { return ads->HasRewardedAd(); }, 3));
  double closedAt = -1;
  EventToken token = ads->OnRewardedVideoClosedEvent.Add([&] { closedAt = Time::timeD; });
  ASSERT_EQ(Click("noAdsBtn"), "");
  ASSERT_EQ(Click("videoRemoveAdsBtn"), "");
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdRemoveAds);
  ASSERT_TRUE(tw.StepUntil([&] { return closedAt >= 0; }, 3));
  tw.StepSeconds(0.4f);
  EXPECT_TRUE(Active("showAdsPanel")) << "not before half a second";
  tw.StepSeconds(0.15f);
  EXPECT_FALSE(Active("showAdsPanel"));
  EXPECT_TRUE(Active("noAdsPanel"));
  EXPECT_TRUE(Active("noAdsUI"));
  ads->OnRewardedVideoClosedEvent.Remove(token);
}

TEST_F(HomeSceneTest, AVideoWithoutRewardOrForAnotherPlacementChangesNothing) {
  QuickAds(true, false);
  LoadHome();
  Ads* ads = Nuvo::Instance->ads.get();
  ASSERT_TRUE(tw.StepUntil([&] { return ads->HasRewardedAd(); }, 3));
  ASSERT_EQ(Click("noAdsBtn"), "");
  ASSERT_EQ(Click("videoRemoveAdsBtn"), "");
  tw.StepSeconds(2);
  EXPECT_TRUE(Active("showAdsPanel"));
  EXPECT_FALSE(Active("noAdsPanel"));
  // A rewarded video of another placement closing while home is up.
  ads->shouldGetRewards = true;
  GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdContinueGame;
  ads->OnRewardedVideoClosedEvent.Raise();
  tw.StepSeconds(1);
  EXPECT_TRUE(Active("showAdsPanel"));
}

TEST_F(HomeSceneTest, NoVideoReadyShowsTheTipForOneAndAHalfSeconds) {
  QuickAds(false);
  LoadHome();
  tw.StepSeconds(0.5f);
  ASSERT_EQ(Click("noAdsBtn"), "");
  ASSERT_EQ(Click("videoRemoveAdsBtn"), "");
  EXPECT_TRUE(Active("videoNotReadyTipsUI"));
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::Null);
  tw.StepSeconds(1.4f);
  EXPECT_TRUE(Active("videoNotReadyTipsUI"));
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(Active("videoNotReadyTipsUI"));
  EXPECT_TRUE(Active("showAdsPanel"));
}

TEST_F(HomeSceneTest, ShareRateAndUpdateUseTheStoreAddress) {
  HomeSelfPromo::StandIn::version = "9.9.9";
  LoadHome();
  tw.StepFrames(2);
  ASSERT_TRUE(Active("shareBtn")) << "the default channel shows rate and share";
  ASSERT_EQ(Click("shareBtn"), "");
  ASSERT_TRUE(ShareSheet::lastRequest());
  EXPECT_EQ(ShareSheet::lastRequest()->text, Nuvo::ShareText() + Nuvo::StoreURL());
  ASSERT_EQ(Click("homeRateBtn"), "");
  EXPECT_EQ(opened, std::vector<std::string>{Nuvo::StoreURL()});
  EXPECT_FALSE(Active("updateBtn"));
  tw.StepSeconds(2);
  ASSERT_TRUE(Active("updateBtn")) << "a newer published version";
  ASSERT_EQ(Click("updateBtn"), "");
  EXPECT_FALSE(Active("updateBtn"));
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HomeSceneTest, UpdateButtonStaysHiddenForTheSameOrAnEmptyVersion) {
  for (std::string published : {std::string(), Application::version()}) {
    SCOPED_TRACE(published);
    LoadHome();
    HomeSelfPromo::StandIn::version = published;
    tw.StepSeconds(2.5f);
    EXPECT_FALSE(Active("updateBtn"));
  }
}

TEST_F(HomeSceneTest, TextsFollowTheDeviceLanguageAndALanguageTapAtOnce) {
  Settings::Get().languageOverride = "de_DE";
  LoadHome();
  tw.StepFrames(1);
  auto label = [](const char* button) {
    return Named(button)->transform()->Find("label")->gameObject()->GetComponent<Text>()->text;
  };
  EXPECT_EQ(label("settingBtn"), "Einstellungen");
  ASSERT_EQ(Click("settingBtn"), "");
  ASSERT_EQ(Click("koreanBtn"), "");
  tw.StepFrames(1);
  EXPECT_EQ(label("settingBtn"), "설정") << "a shown text changes at once";
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(2);
  EXPECT_EQ(label("exitYesBtn"), "예") << "a panel shown later is in the new language";
}

TEST_F(HomeSceneTest, AChineseWithoutScriptDeviceStartsInEnglish) {
  Settings::Get().languageOverride = "zh";
  LoadHome();
  tw.StepFrames(1);
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
}
