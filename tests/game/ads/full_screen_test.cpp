/*
 * Checks the full-screen ads: the time gates in front of interstitials and placement videos, the
 * tip shown before a video, and the "show" records that are reported. Each test moves the clock to
 * just below or past a gate, asks for an ad, and looks at both the network's current ad and the
 * records. A video also pushes back the next interstitial, because both kinds share the
 * interstitial stamp.
 */
#include "tests/game/ads/ads_fixture.h"

using namespace bb;

namespace {
// The empty defaults let a record that lacks one of these keys count as no match instead of
// throwing.
int CountAd(const std::vector<nlohmann::json>& records, const std::string& action, const std::string& adType) {
  int n = 0;
  for (auto& r : records)
    if (r.value("kind", "") == "ad" && r.value("action", "") == action && r.value("adType", "") == adType) ++n;
  return n;
}
}  // namespace

TEST_F(AdsTest, InterstitialWaitsItsIntervalFromStartAndFromTheLastShow) {
  Ads* ads = BuildConsented();
  ASSERT_TRUE(WaitAdsReady(ads));
  Records();
  ads->ShowInterstitialAd();
  tw.StepFrames(1);
  EXPECT_FALSE(net().CurrentFullScreenAd()) << "less than iAdsRate after start";
  // Requests at 0 and 89 seconds are refused and the one at 90 passes, so the limit itself is
  // allowed.
  Clock::Advance(89);
  ads->ShowInterstitialAd();
  tw.StepFrames(1);
  EXPECT_FALSE(net().CurrentFullScreenAd());
  Clock::Advance(1);
  ads->ShowInterstitialAd();
  tw.StepFrames(1);
  ASSERT_TRUE(net().CurrentFullScreenAd());
  EXPECT_EQ(net().CurrentFullScreenAd()->placementId, ads->myMediationAds->interstitialId);
  auto records = Records();
  ASSERT_EQ(CountAd(records, "show", "interstitial"), 1);
  EXPECT_EQ(records.back()["sdkName"], "topon");
  EXPECT_EQ(records.back()["placement"], "null");
  // Waits for the next ad to be loaded as well, so that the refusal below comes from the interval
  // and not from a missing ad.
  ASSERT_TRUE(tw.StepUntil([&] { return !net().CurrentFullScreenAd() && adapter(ads)->HasInterstitialAd(); }, 3));
  Clock::Advance(89);
  ads->ShowInterstitialAd();
  tw.StepFrames(1);
  EXPECT_FALSE(net().CurrentFullScreenAd()) << "less than iAdsRate after the last show";
}

TEST_F(AdsTest, VideoPlacementGateTipAndReport) {
  Ads* ads = BuildConsented();
  ASSERT_TRUE(WaitAdsReady(ads));
  Records();
  // The video gate opens at 180: 179 is refused and one more second is enough.
  Clock::Advance(179);
  ads->ShowVideoAd();
  tw.StepSeconds(2);
  EXPECT_FALSE(net().CurrentFullScreenAd());
  EXPECT_EQ(CountAd(Records(), "show", "video"), 0) << "refused by the gate: no tip, no report";
  Clock::Advance(1);
  ads->ShowVideoAd();
  tw.StepFrames(2);
  EXPECT_TRUE(ads->showAdsTips->activeSelf());
  EXPECT_FALSE(net().CurrentFullScreenAd()) << "the tip comes first";
  tw.StepSeconds(1.5f);
  EXPECT_FALSE(ads->showAdsTips->activeSelf());
  ASSERT_TRUE(net().CurrentFullScreenAd());
  EXPECT_EQ(net().CurrentFullScreenAd()->placementId, ads->myMediationAds->videoId);
  EXPECT_EQ(CountAd(Records(), "show", "video"), 1);
}

TEST_F(AdsTest, VideoShowRenewsTheInterstitialStampThroughItsListener) {
  Ads* ads = BuildConsented();
  ASSERT_TRUE(WaitAdsReady(ads));
  Clock::Advance(200);
  ads->ShowVideoAd();
  tw.StepSeconds(1.6f);
  ASSERT_TRUE(net().CurrentFullScreenAd());
  EXPECT_EQ(ads->interstitialAdDate1, DateTime::Now()) << "the interstitial listener heard the video's show";
  EXPECT_TRUE(tw.Logged("Developer callback onInterstitialAdShow :" + ads->myMediationAds->videoId));
  ASSERT_TRUE(tw.StepUntil([&] { return !net().CurrentFullScreenAd() && adapter(ads)->HasVideoAd(); }, 3));
  ads->ShowInterstitialAd();
  tw.StepFrames(1);
  EXPECT_FALSE(net().CurrentFullScreenAd()) << "an interstitial right after a video is refused";
}

TEST_F(AdsTest, VideoPlacementNotReadyStillShowsTheTipAndReports) {
  mediation::PlacementBehaviour none;
  none.fill = false;
  // Set before the facade is built, so that its first load of this placement already gets no fill.
  net().SetBehaviour(Settings::Get().videoId, none);
  Ads* ads = BuildConsented();
  Records();
  Clock::Advance(200);
  ads->ShowVideoAd();
  tw.StepSeconds(1.6f);
  EXPECT_FALSE(net().CurrentFullScreenAd());
  // The report counts the attempt, not an ad on screen: there is one record although nothing was
  // shown.
  EXPECT_EQ(CountAd(Records(), "show", "video"), 1);
}
