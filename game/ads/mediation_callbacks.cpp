/*
 * Turns the mediation SDK's ad events into log lines and into changes on the Ads facade. Banner
 * events show or hide the banner and keep its refresh cycle going, shows of interstitial-type ads
 * renew time stamps, and rewarded video events keep shouldGetRewards and raise the closed event.
 * The reward flag is cleared when a video starts or fails to play and set by onReward. Facade and
 * adapter are looked up anew for each event and checked for null, so an event that finds none is
 * just logged.
 */
#include "game/ads/mediation_callbacks.h"

#include "game/ads/ads.h"
#include "game/ads/pell_events.h"
#include "game/state/enum_names.h"

using namespace bb;
using bb::mediation::AdError;

namespace {
constexpr const char* kNetworkName = "topon";

// Code "7" with message "no fill" becomes "--code:7--msg:no fill", ready to follow a placement id.
std::string Failure(const AdError& e) { return "--code:" + e.code + "--msg:" + e.message; }
// The placement is read when the event arrives, so GameData::CurrentRwdPlacement must keep its
// value until the video is over.
std::string RwdPlacement() { return std::string(EnumName(GameData::CurrentRwdPlacement)); }
}  // namespace

template <class Base>
void LogsAdSources<Base>::startLoadingADSource(const std::string&) {
  Debug::Log("Developer startLoadingADSource------");
}
template <class Base>
void LogsAdSources<Base>::finishLoadingADSource(const std::string&) {
  Debug::Log("Developer finishLoadingADSource------");
}
template <class Base>
void LogsAdSources<Base>::failToLoadADSource(const std::string&, const AdError&) {
  Debug::Log("Developer failToLoadADSource------");
}
template <class Base>
void LogsAdSources<Base>::startBiddingADSource(const std::string&) {
  Debug::Log("Developer startBiddingADSource------");
}
template <class Base>
void LogsAdSources<Base>::finishBiddingADSource(const std::string&) {
  Debug::Log("Developer finishBiddingADSource------");
}
template <class Base>
void LogsAdSources<Base>::failBiddingADSource(const std::string&, const AdError&) {
  Debug::Log("Developer failBiddingADSource------");
}

// The template bodies stand in this source file, so each listener base needs its instantiation
// here; a new base without one fails at link time.
template class LogsAdSources<bb::mediation::BannerListener>;
template class LogsAdSources<bb::mediation::InterstitialListener>;
template class LogsAdSources<bb::mediation::RewardedVideoListener>;

// Banner.
void MyMediationAds::BannerCallback::onAdLoad(const std::string& id) {
  Debug::Log("====BannerAd onAdLoad :" + id);
  MyMediationAds* adapter = MyMediationAds::Current();
  Ads* ads = MyMediationAds::Facade();
  if (!adapter || !ads) return;
  // The load is noted even when the banner may not show now, so the adapter knows that a banner is
  // there once the screen wants it or the no-ads period ends.
  adapter->bannerIsLoaded = true;
  if (ads->BannerMayShow()) adapter->FirstShowBannerAtBottom();
}
// A failed load leaves bannerIsLoaded as it was, and nothing here asks again.
void MyMediationAds::BannerCallback::onAdLoadFail(const std::string& id, const AdError& error) {
  Debug::Log("Developer callback onAdLoadFail : : " + id + Failure(error));
}
void MyMediationAds::BannerCallback::onAdImpress(const std::string& id) {
  Debug::Log({"Developer callback onAdImpress :", id});  // every refresh of a shown banner
  Ads* ads = MyMediationAds::Facade();
  if (!ads) return;
  // HideBannerAd also clears BannerNeedShow, which is already false in this case. The next branch
  // goes straight to the adapter, since the same call there would lose the screen's wish.
  if (!ads->BannerNeedShow) {
    ads->HideBannerAd();
  } else if (ads->noAds == 1) {
    // Shown by the network during a no-ads period: hidden, the screen's wish kept.
    if (MyMediationAds* adapter = MyMediationAds::Current()) adapter->HideBanner();
  } else {
    // An accepted impression schedules the next request, bAdsRate seconds later, so the cycle goes
    // on only as long as impressions keep coming.
    ads->bannerAdDate1 = DateTime::Now();
    ads->ContinueReflashBannerAd();
  }
}
void MyMediationAds::BannerCallback::onAdClick(const std::string& id) {
  Debug::Log("Developer callback onAdClick :" + id);
}
void MyMediationAds::BannerCallback::onAdAutoRefresh(const std::string& id) {
  Debug::Log({"Developer callback onAdAutoRefresh :", id});  // every refresh of a shown banner
}
void MyMediationAds::BannerCallback::onAdAutoRefreshFail(const std::string& id, const AdError& error) {
  Debug::Log("Developer callback onAdAutoRefreshFail : " + id + Failure(error));
}
void MyMediationAds::BannerCallback::onAdCloseButtonTapped(const std::string& id) {
  Debug::Log("Developer callback onAdCloseButtonTapped :" + id);
  // The tap on the close button starts the cool-down; onAdClose below just logs, so a close
  // reported without a tap does not block requests.
  if (Ads* ads = MyMediationAds::Facade()) ads->OnPlayerClosedBannerAd();
}
void MyMediationAds::BannerCallback::onAdClose(const std::string& id) {
  Debug::Log("Developer callback onAdClose :" + id);
}

// Interstitial-type placements.
void InterstitialEventsLog::onInterstitialAdLoad(const std::string& id) {
  Debug::Log("Developer callback onInterstitialAdLoad :" + id);
}
void InterstitialEventsLog::onInterstitialAdLoadFail(const std::string& id, const AdError& error) {
  Debug::Log("Developer callback onInterstitialAdLoadFail :" + id + Failure(error));
}
void InterstitialEventsLog::onInterstitialAdShow(const std::string& id) {
  Debug::Log("Developer callback onInterstitialAdShow :" + id);
  // Logging is the same for both kinds of ad; the hook lets the subclass renew its own stamp.
  Shown();
}
void InterstitialEventsLog::onInterstitialAdFailedToShow(const std::string& id) {
  Debug::Log("Developer callback onInterstitialAdFailedToShow :" + id);
}
void InterstitialEventsLog::onInterstitialAdStartPlayingVideo(const std::string& id) {
  Debug::Log("Developer callback onInterstitialAdStartPlayingVideo :" + id);
  VideoStarted();
}
void InterstitialEventsLog::onInterstitialAdEndPlayingVideo(const std::string& id) {
  Debug::Log("Developer callback onInterstitialAdEndPlayingVideo :" + id);
}
void InterstitialEventsLog::onInterstitialAdFailedToPlayVideo(const std::string& id, const AdError& error) {
  Debug::Log("Developer callback onInterstitialAdFailedToPlayVideo :" + id + Failure(error));
}
void InterstitialEventsLog::onInterstitialAdClick(const std::string& id) {
  Debug::Log("Developer callback onInterstitialAdClick :" + id);
}
void InterstitialEventsLog::onInterstitialAdClose(const std::string& id) {
  Debug::Log("Developer callback onInterstitialAdClose :" + id);
}

void MyMediationAds::VideoCallback::Shown() {
  if (Ads* ads = MyMediationAds::Facade()) ads->videoAdDate1 = DateTime::Now();
}
void MyMediationAds::VideoCallback::VideoStarted() {
  // The stamp is set at the show and again when the video starts, so the later one counts: shown
  // at 10:00:00 and started at 10:00:02 leaves 10:00:02.
  if (Ads* ads = MyMediationAds::Facade()) ads->videoAdDate1 = DateTime::Now();
}
void MyMediationAds::InterstitialCallback::Shown() {
  // VideoStarted is not overridden for this kind, so its stamp stays at the moment of the show.
  if (Ads* ads = MyMediationAds::Facade()) ads->interstitialAdDate1 = DateTime::Now();
}

// Rewarded video.
void MyMediationAds::RewardedVideoCallback::onRewardedVideoAdLoaded(const std::string&) {
  Debug::Log("Developer onRewardedVideoAdLoaded------");
}
void MyMediationAds::RewardedVideoCallback::onRewardedVideoAdLoadFail(const std::string&, const AdError& error) {
  Debug::Log("Developer onRewardedVideoAdLoadFail------:code" + error.code + "--message:" + error.message);
}
void MyMediationAds::RewardedVideoCallback::onRewardedVideoAdPlayStart(const std::string&) {
  Debug::Log("Developer onRewardedVideoAdPlayStart------");
  // Clears what an earlier video earned; without this, closing the new one early would still look
  // rewarded.
  if (Ads* ads = MyMediationAds::Facade()) ads->shouldGetRewards = false;
}
void MyMediationAds::RewardedVideoCallback::onRewardedVideoAdPlayFail(const std::string&, const AdError& error) {
  Debug::Log("Developer onRewardedVideoAdPlayFail------code:" + error.code + "---message:" + error.message);
  // The waiting screen must hear of it, and must find no reward (not a stale one).
  if (Ads* ads = MyMediationAds::Facade()) {
    ads->shouldGetRewards = false;
    ads->OnRewardedVideoClosedEvent.Raise();
  }
}
void MyMediationAds::RewardedVideoCallback::onReward(const std::string&) {
  Debug::Log("Developer onReward------");
  // The reward is only noted here and nothing is paid out; listeners learn of it through the
  // closed event.
  if (Ads* ads = MyMediationAds::Facade()) ads->shouldGetRewards = true;
  // The completion is reported even when no facade was found, as the two checks are independent.
  if (auto* events = PellSDK::PellEvents::Instance()) events->LogRwdAdComplete(kNetworkName, RwdPlacement());
}
void MyMediationAds::RewardedVideoCallback::onRewardVideoAdPlayClicked(const std::string&) {
  Debug::Log("Developer onRewardVideoAdPlayClicked------");
  if (auto* events = PellSDK::PellEvents::Instance()) events->LogRwdAdClick(kNetworkName, RwdPlacement());
}
void MyMediationAds::RewardedVideoCallback::onRewardedVideoAdPlayEnd(const std::string&) {
  Debug::Log("Developer onRewardedVideoAdPlayEnd------");
}
void MyMediationAds::RewardedVideoCallback::onRewardedVideoAdPlayClosed(const std::string&, bool isReward) {
  Debug::Log(std::string("Developer onRewardedVideoAdPlayClosed------isReward:") + (isReward ? "True" : "False"));
  // Raised with or without a reward, so listeners must test shouldGetRewards. The isReward
  // argument reaches only the log and does not change that flag.
  if (Ads* ads = MyMediationAds::Facade()) ads->OnRewardedVideoClosedEvent.Raise();
}
