#pragma once
// The callbacks of the ad-mediation SDK. The game derives from these and
// registers one listener per ad format; every call arrives on the main thread.
// Method names follow the SDK's own callback names so the game's log lines
// read like them.
#include <string>

namespace bb::mediation {

struct AdError {
  std::string code;
  std::string message;
};

// Codes the test network reports.
namespace ErrorCode {
inline constexpr const char* kNoFill = "4001";
inline constexpr const char* kNotReady = "4002";
inline constexpr const char* kShowFailed = "4003";
inline constexpr const char* kBusy = "4004";
inline constexpr const char* kRefreshFailed = "4005";
}  // namespace ErrorCode

// The mediation's ad-source events, received by every listener kind.
class AdSourceListener {
 public:
  virtual ~AdSourceListener() = default;
  virtual void startLoadingADSource(const std::string& /*placementId*/) {}
  virtual void finishLoadingADSource(const std::string& /*placementId*/) {}
  virtual void failToLoadADSource(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void startBiddingADSource(const std::string& /*placementId*/) {}
  virtual void finishBiddingADSource(const std::string& /*placementId*/) {}
  virtual void failBiddingADSource(const std::string& /*placementId*/, const AdError& /*error*/) {}
};

class BannerListener : public AdSourceListener {
 public:
  virtual void onAdLoad(const std::string& /*placementId*/) {}
  virtual void onAdLoadFail(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void onAdImpress(const std::string& /*placementId*/) {}
  virtual void onAdClick(const std::string& /*placementId*/) {}
  virtual void onAdAutoRefresh(const std::string& /*placementId*/) {}
  virtual void onAdAutoRefreshFail(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void onAdCloseButtonTapped(const std::string& /*placementId*/) {}
  virtual void onAdClose(const std::string& /*placementId*/) {}
};

class InterstitialListener : public AdSourceListener {
 public:
  virtual void onInterstitialAdLoad(const std::string& /*placementId*/) {}
  virtual void onInterstitialAdLoadFail(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void onInterstitialAdShow(const std::string& /*placementId*/) {}
  virtual void onInterstitialAdFailedToShow(const std::string& /*placementId*/) {}
  virtual void onInterstitialAdStartPlayingVideo(const std::string& /*placementId*/) {}
  virtual void onInterstitialAdEndPlayingVideo(const std::string& /*placementId*/) {}
  virtual void onInterstitialAdFailedToPlayVideo(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void onInterstitialAdClick(const std::string& /*placementId*/) {}
  virtual void onInterstitialAdClose(const std::string& /*placementId*/) {}
};

class RewardedVideoListener : public AdSourceListener {
 public:
  virtual void onRewardedVideoAdLoaded(const std::string& /*placementId*/) {}
  virtual void onRewardedVideoAdLoadFail(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void onRewardedVideoAdPlayStart(const std::string& /*placementId*/) {}
  virtual void onRewardedVideoAdPlayFail(const std::string& /*placementId*/, const AdError& /*error*/) {}
  virtual void onReward(const std::string& /*placementId*/) {}
  virtual void onRewardVideoAdPlayClicked(const std::string& /*placementId*/) {}
  virtual void onRewardedVideoAdPlayEnd(const std::string& /*placementId*/) {}
  // isReward: the network's own flag, true when it granted the reward.
  virtual void onRewardedVideoAdPlayClosed(const std::string& /*placementId*/, bool /*isReward*/) {}
};

}  // namespace bb::mediation
