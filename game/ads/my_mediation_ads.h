#pragma once
// The only component that talks to the ad-mediation SDK: sets it up, registers
// the banner, the two auto-loading interstitial-type placements (video and
// interstitial) and the auto-loading rewarded video, shows and hides them for
// the facade, and turns the SDK's callbacks into the facade's state (banner
// flags, show stamps, the reward flag and the rewarded-closed event).
#include <memory>
#include <string>

#include "platform/engine/core/engine.h"

class Ads;

class MyMediationAds : public bb::Component {
 public:
  class BannerCallback;
  class VideoCallback;
  class InterstitialCallback;
  class RewardedVideoCallback;

  std::shared_ptr<BannerCallback> bannerCallback;
  std::string bannerId;
  std::shared_ptr<VideoCallback> videoCallback;
  std::string videoId;
  std::shared_ptr<InterstitialCallback> interstitialCallback;
  std::string interstitialId;
  std::shared_ptr<RewardedVideoCallback> rewardedVideoCallback;
  std::string rewardedVideoId;
  bool bannerIsRemoved = false;
  bool bannerIsLoaded = false;
  bool hasFirstShowBanner = false;

  void InitMediationAds();
  void AddAutoLoadRewardedAdPlacementID();
  void AddAutoLoadVideoAdPlacementID();
  void AddAutoLoadInterstitialAdPlacementID();

  bool HasRewardedVideo();
  void ShowRewardedVideo();
  bool HasVideoAd();
  void ShowVideoAd();
  bool HasInterstitialAd();
  void ShowInterstitialAd();

  void RequestBannerAd();
  void FirstShowBannerAtBottom();
  void ShowBanner();
  void HideBanner();
  void RemoveBanner();

  // The facade, reached through the channel configuration (or on this object).
  static Ads* Facade();
  // The adapter of the facade.
  static MyMediationAds* Current();

  void Awake() override;
};
