/*
 * Drives the banner side of the Ads facade against a simulated network and checks when a banner is
 * shown, kept hidden, held back after a close or reloaded. Each test builds a facade, steps the
 * test world so that loading can proceed, then compares what the network has on screen with the
 * flags on the facade and its adapter. Long waits are skipped with Clock::Advance.
 */
#include "tests/game/ads/ads_fixture.h"

using namespace bb;

TEST_F(AdsTest, BannerLoadsAndShowsAtTheBottomWhenWanted) {
  Ads* ads = BuildConsented();
  ASSERT_TRUE(tw.StepUntil([&] { return net().VisibleBanner().has_value(); }, 2));
  EXPECT_EQ(net().VisibleBanner()->position, mediation::BannerPosition::Bottom);
  EXPECT_TRUE(adapter(ads)->hasFirstShowBanner);
  EXPECT_TRUE(tw.Logged("====BannerAd onAdLoad :" + adapter(ads)->bannerId));
  tw.StepFrames(2);
  EXPECT_EQ(ads->bannerAdDate1, DateTime::Now()) << "an impression stamps the banner";
  EXPECT_TRUE(ads->IsRunning("IEStartContinueRequestBanner"));
}

TEST_F(AdsTest, BannerThatLoadsWhileUnwantedStaysHidden) {
  Ads* ads = BuildConsented();
  ads->HideBannerAd();
  tw.StepSeconds(0.5f);
  // Loading and showing are separate states: the load completes although the banner was hidden
  // before it arrived.
  EXPECT_TRUE(adapter(ads)->bannerIsLoaded);
  EXPECT_FALSE(net().VisibleBanner());
  net().ReportImpression(adapter(ads)->bannerId);  // networks do that; the facade hides it again
  tw.StepFrames(2);
  EXPECT_TRUE(tw.Logged("Developer callback onAdImpress :" + adapter(ads)->bannerId));
  EXPECT_FALSE(net().VisibleBanner());
  EXPECT_EQ(ads->bannerAdDate1, DateTime::MinValue()) << "no stamp and no refresh for an unwanted banner";
  EXPECT_FALSE(ads->IsRunning("IEStartContinueRequestBanner"));
}

TEST_F(AdsTest, ClosedBannerWaitsItsCoolDown) {
  Ads* ads = BuildConsented();
  ASSERT_TRUE(tw.StepUntil([&] { return net().VisibleBanner().has_value(); }, 2));
  ASSERT_TRUE(net().TapBannerCloseButton());
  tw.StepFrames(2);
  EXPECT_TRUE(ads->hasClosedBannerAd);
  EXPECT_TRUE(adapter(ads)->bannerIsRemoved);
  EXPECT_FALSE(net().VisibleBanner());

  // 299 is still refused and one more, 300 in all, is accepted. The closed flag stays set through
  // the refusal and clears with the accepted request.
  Clock::Advance(299);
  ads->ShowBannerAd();  // the adapter turns this into a request, which the facade refuses
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(net().VisibleBanner());
  EXPECT_TRUE(ads->hasClosedBannerAd);

  Clock::Advance(1);
  ads->ShowBannerAd();
  ASSERT_TRUE(tw.StepUntil([&] { return net().VisibleBanner().has_value(); }, 2));
  EXPECT_FALSE(ads->hasClosedBannerAd);
}

TEST_F(AdsTest, RefreshReloadsTheBannerAfterItsInterval) {
  Ads* ads = BuildConsented();
  // With a rate of 1, one reload falls within the 1.5 s stepped below and a second does not.
  ads->bAdsRate = 1;
  ASSERT_TRUE(tw.StepUntil([&] { return net().VisibleBanner().has_value(); }, 2));
  int loads = 0;
  // rfind with position 0 can match only at the start of the line, so each line adds 1 or 0.
  for (auto& line : Debug::Captured()) loads += line.text.rfind("====BannerAd onAdLoad :", 0) == 0;
  tw.StepSeconds(1.5f);
  int after = 0;
  for (auto& line : Debug::Captured()) after += line.text.rfind("====BannerAd onAdLoad :", 0) == 0;
  EXPECT_EQ(after, loads + 1);
  EXPECT_TRUE(net().VisibleBanner());
}

TEST_F(AdsTest, ChannelA233NeverReachesTheBannerAdapter) {
  Ads* ads = BuildConsented(Nuvo::Channel::a233);
  ads->ShowBannerAd();
  ads->RequestBannerAd();
  tw.StepSeconds(0.5f);
  EXPECT_EQ(adapter(ads)->bannerCallback, nullptr);
  EXPECT_FALSE(net().VisibleBanner());
  EXPECT_EQ(net().channel(), "233_channel");
}
