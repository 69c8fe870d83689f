#pragma once
// The ad-mediation SDK as the game calls it: exactly the operations it uses.
// Every call goes to the current world's test network; listeners are called
// back later, on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/mediation/ad_listeners.h"
#include "platform/sdk/mediation/test_ad_network.h"

namespace bb::mediation {

struct MediationSDK {
  static void SetChannel(const std::string& channel);
  static void SetLogDebug(bool on);
  // False when refused (an empty application id); the key is never logged.
  static bool InitSDK(const std::string& appId, const std::string& appKey);
};

struct RewardedAutoVideo {
  static void SetListener(std::shared_ptr<RewardedVideoListener> listener);
  static void AddAutoLoadAdPlacementID(const std::vector<std::string>& placementIds);
  static bool AutoLoadRewardedVideoReadyForPlacementID(const std::string& placementId);
  static void ShowAutoAd(const std::string& placementId);
};

// One listener for every interstitial placement: a new one replaces the old.
struct InterstitialAutoAd {
  static void SetListener(std::shared_ptr<InterstitialListener> listener);
  static void AddAutoLoadAdPlacementID(const std::vector<std::string>& placementIds);
  static bool AutoLoadInterstitialAdReadyForPlacementID(const std::string& placementId);
  static void ShowAutoAd(const std::string& placementId);
};

struct BannerAd {
  static void SetListener(std::shared_ptr<BannerListener> listener);
  static void LoadBannerAd(const std::string& placementId, const BannerExtras& extras);
  static void ShowBannerAd(const std::string& placementId, BannerPosition position);
  static void ShowBannerAd(const std::string& placementId);  // again, where it was
  static void HideBannerAd(const std::string& placementId);
  static void CleanBannerAd(const std::string& placementId);  // destroy
};

// The extras of a banner as wide as the screen.
BannerExtras MakeBannerExtras(int widthPixels, int heightPixels, const std::string& orientation);

}  // namespace bb::mediation
