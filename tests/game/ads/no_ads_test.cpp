/*
 * Checks the no-ads period of Ads from its start through the countdown to its end, including a
 * period resumed from stored values. The time comes from a local server at "/time", and the flag
 * and the start are kept in PlayerPrefs as "noAds" and "NoAdsStartTime". A period begins either
 * with StartRemoveAdsNow or with values stored before BuildConsented, which picks them up at
 * start-up. The server answers while frames are stepped, so the tests wait for the expected text
 * instead of a fixed number of frames.
 */
#include "support/test_http_server.h"
#include "tests/game/ads/ads_fixture.h"

using namespace bb;

TEST(NoAdsTimeTextTest, MinutesAndSecondsWithTwoDigits) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes are not wrapped into hours: 6000 s gives 100:00, and two digits are the minimum width.
  for (Case c : {Case{1199, "19:59"}, Case{605, "10:05"}, Case{599, "09:59"}, Case{61, "01:01"}, Case{9, "00:09"},
                 Case{600, "10:00"}, Case{6000, "100:00"}})
    EXPECT_EQ(NoAdsTimeText(c.seconds), c.text) << c.seconds;
}

class NoAdsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ServeTime(server);
  }
  // A period stored by an earlier run that started `secondsAgo` before now.
  void StoreEarlierPeriod(double secondsAgo) {
    // Call this before BuildConsented, which restores the period at start-up. A negative
    // secondsAgo puts the start in the future.
    PlayerPrefs::SetInt("noAds", 1);
    PlayerPrefs::SetString("NoAdsStartTime", DateTime::Now().AddSeconds(-secondsAgo).ToRoundTrip());
  }
  bool WaitText(Ads* ads, const std::string& text) {
    return StepUntilWall([&] { return ads->noAdsTimeText == text; });
  }
  TestHttpServer server;
};

TEST_F(NoAdsTest, StartStoresTheNetworkStartAndCountsDown) {
  Ads* ads = BuildConsented();
  ads->StartRemoveAdsNow();
  EXPECT_EQ(ads->noAds, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("noAds"), 1);
  // The period is 20 minutes, or 1200 s, and the first tick takes one off: 1199 s reads 19:59.
  ASSERT_TRUE(WaitText(ads, "19:59"));
  EXPECT_EQ(PlayerPrefs::GetString("NoAdsStartTime"), DateTime::Now().ToRoundTrip());
  tw.StepSeconds(1);
  EXPECT_EQ(ads->noAdsTimeText, "19:58");
  EXPECT_EQ(ads->noAdsLeftTimeSec, 1198);
}

TEST_F(NoAdsTest, StoredStartDropsItsWholeSeconds) {
  // The Date header carries 42 of the 42.5 s, and storing drops those to the full minute. The
  // distance is then 42.5 s, within the tolerance of 42.
  Clock::Advance(42.5);
  Ads* ads = BuildConsented();
  ads->StartRemoveAdsNow();
  ASSERT_TRUE(StepUntilWall([&] { return PlayerPrefs::HasKey("NoAdsStartTime"); }));
  auto stored = DateTimeParse::RoundTrip(PlayerPrefs::GetString("NoAdsStartTime"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->second(), 0);
  EXPECT_NEAR(DateTime::Now() - *stored, 42, 1.0) << "the Date header has whole seconds only";
}

TEST_F(NoAdsTest, PeriodKeepsInterstitialVideoAndBannerAwayButNotRewarded) {
  Ads* ads = BuildConsented();
  ASSERT_TRUE(WaitAdsReady(ads));
  ASSERT_TRUE(tw.StepUntil([&] { return net().VisibleBanner().has_value(); }, 2));
  ads->StartRemoveAdsNow();
  tw.StepFrames(1);
  EXPECT_FALSE(net().VisibleBanner()) << "hidden when the period starts";
  EXPECT_TRUE(ads->BannerNeedShow) << "the screen's wish is kept";
  Clock::Advance(400);
  ads->ShowInterstitialAd();
  ads->ShowVideoAd();
  ads->ShowBannerAd();
  ads->RequestBannerAd();
  tw.StepSeconds(2);
  EXPECT_FALSE(net().CurrentFullScreenAd());
  EXPECT_FALSE(net().VisibleBanner()) << "neither a show nor a fresh load shows it";
  EXPECT_FALSE(ads->showAdsTips->activeSelf());
  ads->ShowRewardedAd();
  tw.StepFrames(1);
  EXPECT_TRUE(net().CurrentFullScreenAd()) << "rewarded videos the player asks for still play";
}

TEST_F(NoAdsTest, RestartResumesAStoredPeriodAndTheLastTickEndsIt) {
  StoreEarlierPeriod(58);
  Ads* ads = BuildConsented();
  // Set before any frame is stepped, so the countdown uses one minute: 60 - 58 leaves 2 s, and the
  // first tick shows 00:01.
  ads->noAdsTime = 1;
  EXPECT_EQ(ads->noAds, 1) << "restored at start-up";
  EXPECT_FALSE(net().VisibleBanner());
  ASSERT_TRUE(WaitText(ads, "00:01"));
  EXPECT_EQ(ads->noAds, 1);
  tw.StepSeconds(1);
  EXPECT_EQ(ads->noAdsTimeText, "00:00");
  EXPECT_EQ(ads->noAds, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("noAds"), 0);
  EXPECT_TRUE(tw.StepUntil([&] { return net().VisibleBanner().has_value(); }, 2)) << "the banner comes back";
}

TEST_F(NoAdsTest, StartLaterThanNetworkTimeCountsItsDistance) {
  StoreEarlierPeriod(-100);  // 100 s in the future
  Ads* ads = BuildConsented();
  // The distance counts without its sign: 1200 - 100 - 1 = 1099 s, or 18:19.
  ASSERT_TRUE(WaitText(ads, NoAdsTimeText(20 * 60 - 100 - 1)));
}

TEST_F(NoAdsTest, PeriodOverBeforeTheCountStartsEndsAtOnce) {
  // 1200 - 1205 is -5 s. The time left is held at 0 and the period ends without counting.
  StoreEarlierPeriod(20 * 60 + 5);
  Ads* ads = BuildConsented();
  ASSERT_TRUE(WaitText(ads, "00:00"));
  EXPECT_EQ(ads->noAds, 0);
  EXPECT_EQ(ads->noAdsLeftTimeSec, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("noAds"), 0);
}

TEST_F(NoAdsTest, RestartWithoutStoredStartKeepsAdsOn) {
  PlayerPrefs::SetInt("noAds", 1);
  Ads* ads = BuildConsented();
  tw.StepFrames(2);
  // A flag without a start has no end to count towards, so it is dropped, and the server is not
  // asked.
  EXPECT_EQ(ads->noAds, 0);
  EXPECT_EQ(server.RequestCount("/time"), 0);
}

TEST_F(NoAdsTest, UnreadableDateHeaderStoresTheMinimumDateAndStillCounts) {
  TestHttpServer::Route route;
  // Turns off the server's own Date header, so the unreadable one below is the only one sent.
  route.dateHeader = false;
  route.headers = {{"Date", "yesterday at noon"}};
  server.Serve("/time", route);
  Ads* ads = BuildConsented();
  ads->StartRemoveAdsNow();
  // Both clock readings are the minimum date: no time has passed, the whole period is left.
  ASSERT_TRUE(WaitText(ads, "19:59"));
  EXPECT_EQ(PlayerPrefs::GetString("NoAdsStartTime"), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(ads->nowDateTime, DateTime::MinValue());
  EXPECT_EQ(ads->noAds, 1);
}
