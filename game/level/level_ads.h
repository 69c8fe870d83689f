#pragma once
// The level's calls to the ad facade and the channel's rate-and-share switch,
// in one place. Each does nothing when the persistent services are missing.
// The request counters let tests see what the level asked for.
#include <functional>

#include "game/state/game_data.h"
#include "platform/engine/core/engine.h"

struct LevelAds {
  static inline int videoAdRequests = 0;
  static inline int bannerShowRequests = 0;
  static inline int bannerRemoveRequests = 0;
  static inline int skippedVideoReports = 0;

  static void ShowVideoAd();
  static void ShowBannerAd();
  static void RemoveBannerAd();
  static bool ShowRateShare();
  static void ReportSkippedRewardedVideo();
  // Rewarded videos: false / nothing without the facade.
  static bool HasRewardedAd();
  // When a video is ready: the placement becomes the pending one and the video is shown; true.
  // Otherwise nothing changes (a pending reward keeps its placement); false.
  static bool ShowRewardedAdFor(GameData::AdPlacement placement);
  // The facade's quit dialog is up (false without the facade).
  static bool QuitDialogOpen();
  // The panels, rewarded videos and the continue.
  static void ShowInterstitialAd();
  static void HideBannerAd();
  // The banner is wanted again (BannerNeedShow) and a fresh one requested, as on the way home.
  static void RequestBannerAgain();
  // The facade's reward flag of the last rewarded video (false without the facade).
  static bool ShouldGetRewards();
  static void ReportCompletedRewardedVideo();
  // Subscribes `onClosed` to the facade's rewarded-video-closed event; the result unsubscribes.
  struct RewardedClosedSubscription {
    bb::Ref<bb::Component> facade;
    bb::EventToken token = 0;
    void Remove();
  };
  static RewardedClosedSubscription SubscribeRewardedClosed(std::function<void()> onClosed);
  // Rate and share: the channel's store page and share text.
  static void OpenStorePage();
  static void ShareGame();
  static void ResetCounters() { videoAdRequests = bannerShowRequests = bannerRemoveRequests = skippedVideoReports = 0; }
};
