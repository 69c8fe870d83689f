/*
 * Checks that the consent answer gates the ad requests and the login, and that the answer is
 * stored under "showPrivacy" and honoured at the next start. Tests without a stored answer act on
 * the panel's buttons; one presets the answer to go past the panel. The health tips run on their
 * own timer, independent of the answer.
 */
#include "tests/game/ads/ads_fixture.h"

#include "platform/engine/app/screen.h"

using namespace bb;

namespace {
// The adapter's banner callback serves as the sign that ads were started: it stays null until a
// banner is requested.
bool BannerRequested(Ads* ads) { return ads->myMediationAds->bannerCallback != nullptr; }
}  // namespace

TEST_F(AdsTest, FirstStartShowsConsentAndStartsNothingUntilAnswered) {
  // The lambda sets the facade's own channel, which is separate from the Nuvo channel passed
  // first; the login depends on the former.
  Ads* ads = Build(Nuvo::Channel::TapTap, true, [](Ads& a) { a.currentChannel = GameData::Channel::HYKB; });
  tw.StepFrames(2);
  EXPECT_TRUE(ads->RequestPrivacy01UI->activeSelf());
  EXPECT_TRUE(ads->healthTips->activeSelf());
  EXPECT_FALSE(BannerRequested(ads));
  EXPECT_EQ(login->started, 0);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  tw.StepSeconds(1.6f);
  EXPECT_FALSE(ads->healthTips) << "the health tips are destroyed after 1.5 s";
  EXPECT_FALSE(BannerRequested(ads)) << "still unanswered";
}

TEST_F(AdsTest, HealthTipsGoAfterTheirTimeEvenWhileTheGameIsPaused) {
  Ads* ads = Build(Nuvo::Channel::TapTap, true, [](Ads& a) { a.currentChannel = GameData::Channel::HYKB; });
  tw.StepFrames(2);
  Time::timeScale = 0;  // a panel that pauses the game comes up at once
  tw.StepSeconds(1.6f);
  Time::timeScale = 1;
  EXPECT_FALSE(ads->healthTips) << "the overlay must not stay over a paused screen";
}

TEST_F(AdsTest, RejectAndAcceptBothStoreTheAnswerAndStartTheServices) {
  for (const char* which : {"RejectBtn", "EnterBtn"}) {
    SCOPED_TRACE(which);
    // The first pass stores an answer, so without this the second would start with consent already
    // given.
    PlayerPrefs::DeleteAll();
    Ads* ads = Build(Nuvo::Channel::TapTap, true, [](Ads& a) { a.currentChannel = GameData::Channel::HYKB; });
    tw.StepFrames(1);
    ASSERT_EQ(UI::Click(UI::FindByName(which)), "");
    EXPECT_FALSE(ads->RequestPrivacy01UI->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("showPrivacy", 0), 1);
    EXPECT_EQ(ads->showPrivacy, 1);
    EXPECT_TRUE(BannerRequested(ads));
    EXPECT_EQ(login->started, 1);
    // Removes this pass's panel so that the next search by name cannot find its buttons.
    DestroyImmediate(ads->gameObject());
  }
}

TEST_F(AdsTest, AnsweredConsentStartsServicesAtOnceAndLoginOnlyOnHykb) {
  PlayerPrefs::SetInt("showPrivacy", 1);
  Ads* ads = Build(Nuvo::Channel::TapTap, true, [](Ads& a) { a.currentChannel = GameData::Channel::TapTap; });
  tw.StepFrames(1);
  EXPECT_FALSE(ads->RequestPrivacy01UI->activeSelf());
  EXPECT_TRUE(BannerRequested(ads));
  EXPECT_EQ(login->started, 0) << "the facade's own channel is not HYKB";
}

TEST_F(AdsTest, PolicyButtonsOpenTheChannelPages) {
  // The addresses are set before Build, so they are in place whenever the facade reads them.
  Settings::Get().privacyUrl = "https://pages.example.com/privacy";
  Settings::Get().termsUrl = "https://pages.example.com/terms";
  Build();
  tw.StepFrames(1);
  ASSERT_EQ(UI::Click(UI::FindByName("PrivacyPolicyBtn")), "");
  ASSERT_EQ(UI::Click(UI::FindByName("TermsConditionsBtn")), "");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://pages.example.com/privacy", "https://pages.example.com/terms"}));
}
