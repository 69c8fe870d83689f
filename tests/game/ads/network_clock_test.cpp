#include "support/test_http_server.h"
#include "tests/game/ads/ads_fixture.h"

using namespace bb;

TEST(GMT2LocalTest, FormsOfTheDateText) {
  const DateTime instant = DateTime::FromParts(1994, 11, 6, 8, 49, 37, 0, DateTimeKind::Utc);
  struct Case {
    const char* text;
    double secondsAfterInstant;  // NaN: the minimum date-time
  };
  const double kMin = std::nan("");
  for (Case c : {Case{"Sun, 06 Nov 1994 08:49:37 GMT", 0},                // the usual HTTP form
                 Case{"Sun, 06 Nov 1994 16:49:37 +08:00", 0},             // numeric offset, no GMT
                 Case{"Sun, 06 Nov 1994 08:49:37 GMT+08:00", -8 * 3600},  // "GMT" dropped, the offset read
                 Case{"1994-11-06T08:49:37Z", 0},                         // neither form: the general parser
                 Case{"Mon, 06 Nov 1994 08:49:37 GMT", kMin},             // wrong day name
                 Case{"not a date", kMin}}) {
    SCOPED_TRACE(c.text);
    DateTime got = Ads::GMT2Local(c.text);
    if (std::isnan(c.secondsAfterInstant)) {
      EXPECT_EQ(got, DateTime::MinValue());
    } else {
      EXPECT_EQ(got.kind, DateTimeKind::Local);
      EXPECT_DOUBLE_EQ(got - instant, c.secondsAfterInstant);
    }
  }
}

class NetworkClockTest : public AdsTest {
 protected:
  // Starts a no-ads period and waits until its network-time step has finished.
  Ads* StartPeriod(int status = 200, bool dateHeader = true) {
    ServeTime(server, status, dateHeader);
    Ads* ads = BuildConsented();
    ads->StartRemoveAdsNow();
    EXPECT_TRUE(StepUntilWall([&] { return !ads->IsRunning("IEStartRemoveAdsNow"); }));
    return ads;
  }
  TestHttpServer server;
};

TEST_F(NetworkClockTest, DateHeaderGivesTheTime) {
  Clock::Advance(3600);
  Ads* ads = StartPeriod();
  EXPECT_DOUBLE_EQ(ads->nowDateTime - DateTime::Now(), 0);
  EXPECT_EQ(ads->connectrionRetries, 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("NoAdsStartTime"));
}

TEST_F(NetworkClockTest, AnswerWithoutDateHeaderFallsBackToTheDeviceClockSoThePeriodCanEnd) {
  Clock::Advance(3600);
  Ads* ads = StartPeriod(200, false);
  EXPECT_DOUBLE_EQ(ads->nowDateTime - DateTime::Now(), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("NoAdsStartTime"));
  ASSERT_TRUE(StepUntilWall([&] { return ads->noAdsLeftTimeSec > 0; })) << "the countdown runs, so the period ends";
  EXPECT_EQ(ads->connectrionRetries, 0) << "an answer without a date is no failure to retry";
}

TEST(TimeRetryDelayTest, DoublesFromOneSecondUpToThirtyTwo) {
  EXPECT_FLOAT_EQ(TimeRetryDelaySeconds(1), 1);
  EXPECT_FLOAT_EQ(TimeRetryDelaySeconds(2), 2);
  EXPECT_FLOAT_EQ(TimeRetryDelaySeconds(3), 4);
  EXPECT_FLOAT_EQ(TimeRetryDelaySeconds(100), 32);
}

TEST_F(NetworkClockTest, ErrorStatusesRetryThenUseTheDeviceClockAndTheBudgetIsNotRestored) {
  for (int status : {404, 500, 503}) {
    SCOPED_TRACE(status);
    int before = server.RequestCount("/time");
    // Without a Date header: the device clock, not a header, must give the time.
    Ads* ads = StartPeriod(status, false);
    ASSERT_TRUE(StepUntilWall([&] { return ads->noAdsLeftTimeSec > 0; })) << "the countdown got its time too";
    // The countdown's request may still be on its way to the server.
    StepUntilWall([&] { return server.RequestCount("/time") - before >= 5; });
    EXPECT_EQ(server.RequestCount("/time") - before, 5) << "the first try, three retries, then the countdown's one try";
    EXPECT_EQ(ads->connectrionRetries, 3);
    EXPECT_GE(Time::unscaledTimeD, 1 + 2 + 4) << "the retries wait 1, 2 and 4 s between them";
    EXPECT_DOUBLE_EQ(ads->nowDateTime - DateTime::Now(), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("NoAdsStartTime"));

    // With the budget spent, each clock asks once and falls back at once (the start and its countdown).
    ads->StopCoroutine("IEStartUpdateNoAdsLeftTime");
    ads->noAdsLeftTimeSec = 0;
    before = server.RequestCount("/time");
    ads->StartRemoveAdsNow();
    ASSERT_TRUE(StepUntilWall([&] { return ads->noAdsLeftTimeSec > 0; }));
    StepUntilWall([&] { return server.RequestCount("/time") - before >= 2; });
    EXPECT_EQ(server.RequestCount("/time") - before, 2);
    ads->StopAllCoroutines();
    DestroyImmediate(ads->gameObject());
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(NetworkClockTest, UnreachableServerCountsAsAConnectionError) {
  Settings::Get().timeServerUrl = "http://127.0.0.1:1/time";
  Ads* ads = BuildConsented();
  ads->StartRemoveAdsNow();
  ASSERT_TRUE(StepUntilWall([&] { return !ads->IsRunning("IEStartRemoveAdsNow"); }));
  EXPECT_EQ(ads->connectrionRetries, 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("NoAdsStartTime"));
}
