// Every event of the four mediation listeners writes its own debug line, spelled
// exactly: the publisher's log tools search for these texts.
#include <functional>

#include "game/ads/mediation_callbacks.h"
#include "tests/game/ads/ads_fixture.h"

using namespace bb;
using bb::mediation::AdError;

namespace {
// One event to trigger and the exact text it must log first.
struct LogCase {
  std::function<void()> fire;
  std::string line;
};
}  // namespace

// Collects every event with its expected line in one table, then fires them one by one. The table
// holds 53 cases: 8 banner, 9 rewarded, 9 for each of the two interstitial listeners, and 6 source
// events for each of three listeners.
TEST_F(AdsTest, EveryListenerEventWritesItsLine) {
  BuildConsented();
  const std::string id = "b0123456789abc";
  // Code and message differ, so a line that swapped or dropped one of them would not match.
  const AdError e{"2001", "no fill"};
  // The listeners are plain locals, so the events come only from the calls below and not from a
  // loading ad. They must outlive the table, whose entries refer to them.
  MyMediationAds::BannerCallback banner;
  MyMediationAds::InterstitialCallback interstitial;
  MyMediationAds::VideoCallback video;
  MyMediationAds::RewardedVideoCallback rewarded;

  // Capturing by reference works here because the cases run before these locals go out of scope.
  // The expected texts are uneven on purpose of matching exactly: onAdLoadFail has two colons
  // before the id, onAdAutoRefreshFail has one, and the rewarded lines carry no id. Do not tidy
  // them.
  std::vector<LogCase> cases = {
      {[&] { banner.onAdLoad(id); }, "====BannerAd onAdLoad :" + id},
      {[&] { banner.onAdImpress(id); }, "Developer callback onAdImpress :" + id},
      {[&] { banner.onAdCloseButtonTapped(id); }, "Developer callback onAdCloseButtonTapped :" + id},
      {[&] { banner.onAdClose(id); }, "Developer callback onAdClose :" + id},
      {[&] { banner.onAdClick(id); }, "Developer callback onAdClick :" + id},
      {[&] { banner.onAdAutoRefresh(id); }, "Developer callback onAdAutoRefresh :" + id},
      {[&] { banner.onAdAutoRefreshFail(id, e); },
       "Developer callback onAdAutoRefreshFail : " + id + "--code:2001--msg:no fill"},
      {[&] { banner.onAdLoadFail(id, e); }, "Developer callback onAdLoadFail : : " + id + "--code:2001--msg:no fill"},

      {[&] { rewarded.onRewardedVideoAdPlayStart(id); }, "Developer onRewardedVideoAdPlayStart------"},
      {[&] { rewarded.onReward(id); }, "Developer onReward------"},
      {[&] { rewarded.onRewardVideoAdPlayClicked(id); }, "Developer onRewardVideoAdPlayClicked------"},
      {[&] { rewarded.onRewardedVideoAdPlayClosed(id, true); },
       "Developer onRewardedVideoAdPlayClosed------isReward:True"},
      {[&] { rewarded.onRewardedVideoAdPlayClosed(id, false); },
       "Developer onRewardedVideoAdPlayClosed------isReward:False"},
      {[&] { rewarded.onRewardedVideoAdLoaded(id); }, "Developer onRewardedVideoAdLoaded------"},
      {[&] { rewarded.onRewardedVideoAdLoadFail(id, e); },
       "Developer onRewardedVideoAdLoadFail------:code2001--message:no fill"},
      {[&] { rewarded.onRewardedVideoAdPlayEnd(id); }, "Developer onRewardedVideoAdPlayEnd------"},
      {[&] { rewarded.onRewardedVideoAdPlayFail(id, e); },
       "Developer onRewardedVideoAdPlayFail------code:2001---message:no fill"},
  };

  // The two interstitial listeners share their lines.
  for (InterstitialEventsLog* l :
       {static_cast<InterstitialEventsLog*>(&interstitial), static_cast<InterstitialEventsLog*>(&video)}) {
    // Captures by value, since l is the loop variable and is gone when the case is fired. A
    // reference would dangle; the copied pointer still leads to the listener declared above.
    cases.push_back({[=] { l->onInterstitialAdShow(id); }, "Developer callback onInterstitialAdShow :" + id});
    cases.push_back({[=] { l->onInterstitialAdStartPlayingVideo(id); },
                     "Developer callback onInterstitialAdStartPlayingVideo :" + id});
    cases.push_back({[=] { l->onInterstitialAdLoad(id); }, "Developer callback onInterstitialAdLoad :" + id});
    cases.push_back({[=] { l->onInterstitialAdLoadFail(id, e); },
                     "Developer callback onInterstitialAdLoadFail :" + id + "--code:2001--msg:no fill"});
    cases.push_back({[=] { l->onInterstitialAdClick(id); }, "Developer callback onInterstitialAdClick :" + id});
    cases.push_back({[=] { l->onInterstitialAdClose(id); }, "Developer callback onInterstitialAdClose :" + id});
    cases.push_back(
        {[=] { l->onInterstitialAdEndPlayingVideo(id); }, "Developer callback onInterstitialAdEndPlayingVideo :" + id});
    // Of these nine events only this one and the load failure take an error, so only their lines
    // end in code and message.
    cases.push_back({[=] { l->onInterstitialAdFailedToPlayVideo(id, e); },
                     "Developer callback onInterstitialAdFailedToPlayVideo :" + id + "--code:2001--msg:no fill"});
    cases.push_back(
        {[=] { l->onInterstitialAdFailedToShow(id); }, "Developer callback onInterstitialAdFailedToShow :" + id});
  }

  // The six ad-source events of all three listener kinds, without the placement id.
  auto sources = [&](auto* l) {
    // The parameter is auto* so that one body serves listeners of different types. The cases
    // vector is reached by reference and grows with each call, while l, id and e are copied into
    // each stored case.
    cases.push_back({[=] { l->startLoadingADSource(id); }, "Developer startLoadingADSource------"});
    cases.push_back({[=] { l->finishLoadingADSource(id); }, "Developer finishLoadingADSource------"});
    cases.push_back({[=] { l->failToLoadADSource(id, e); }, "Developer failToLoadADSource------"});
    cases.push_back({[=] { l->startBiddingADSource(id); }, "Developer startBiddingADSource------"});
    cases.push_back({[=] { l->finishBiddingADSource(id); }, "Developer finishBiddingADSource------"});
    cases.push_back({[=] { l->failBiddingADSource(id, e); }, "Developer failBiddingADSource------"});
  };
  sources(&banner);
  sources(&interstitial);
  sources(&rewarded);

  for (const LogCase& c : cases) {
    // Without clearing, the first captured line would belong to an earlier case.
    Debug::ClearCaptured();
    c.fire();
    // Stops before front() is called on an empty list, and names the line that was expected.
    ASSERT_FALSE(Debug::Captured().empty()) << c.line;
    // Only the first line is compared, so an event may log more after its own.
    EXPECT_EQ(Debug::Captured().front().text, c.line) << "the event's own line comes first";
  }
}
