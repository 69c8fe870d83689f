#pragma once
// The level's calls to the ad facade and the channel's rate-and-share switch,
// in one place. Each does nothing when the persistent services are missing.
// The request counters let tests see what the level asked for.
struct LevelAds {
  static inline int videoAdRequests = 0;
  static inline int bannerShowRequests = 0;
  static inline int bannerRemoveRequests = 0;

  static void ShowVideoAd();
  static void ShowBannerAd();
  static void RemoveBannerAd();
  static bool ShowRateShare();
  static void ReportSkippedRewardedVideo();
  // Rewarded videos: false / nothing without the facade. Callers set the placement first.
  static bool HasRewardedAd();
  static void ShowRewardedAd();
  static void ResetCounters() { videoAdRequests = bannerShowRequests = bannerRemoveRequests = 0; }
};
