/*
 * Declares the classes through which the mediation SDK reports on banners, interstitial-type ads
 * and rewarded videos. LogsAdSources answers the ad-source events for all of them.
 * InterstitialEventsLog adds the interstitial-type events and passes two of them on to the
 * protected hooks Shown and VideoStarted, which its subclasses fill in. The callback classes are
 * nested in MyMediationAds, so its full definition must be included first.
 */
#pragma once
// The four listeners of the mediation adapter. They hold no state: each event
// writes its log line and acts on the facade (reached through the channel
// configuration) and its adapter.
#include <string>

#include "game/ads/my_mediation_ads.h"
#include "platform/sdk/mediation/ad_listeners.h"

// The six ad-source events only log, without the placement id.
template <class Base>
class LogsAdSources : public Base {
 public:
  // Only declared here: using a Base that mediation_callbacks.cpp does not instantiate compiles
  // but does not link.
  void startLoadingADSource(const std::string&) override;
  void finishLoadingADSource(const std::string&) override;
  void failToLoadADSource(const std::string&, const bb::mediation::AdError&) override;
  void startBiddingADSource(const std::string&) override;
  void finishBiddingADSource(const std::string&) override;
  void failBiddingADSource(const std::string&, const bb::mediation::AdError&) override;
};

// Load, impression and close-button events act on the facade or the adapter; the other five only
// log.
class MyMediationAds::BannerCallback : public LogsAdSources<bb::mediation::BannerListener> {
 public:
  void onAdLoad(const std::string& id) override;
  void onAdLoadFail(const std::string& id, const bb::mediation::AdError& error) override;
  void onAdImpress(const std::string& id) override;
  void onAdClick(const std::string& id) override;
  void onAdAutoRefresh(const std::string& id) override;
  void onAdAutoRefreshFail(const std::string& id, const bb::mediation::AdError& error) override;
  void onAdCloseButtonTapped(const std::string& id) override;
  void onAdClose(const std::string& id) override;
};

// The interstitial-type events; the two kinds differ in which stamp a show renews.
class InterstitialEventsLog : public LogsAdSources<bb::mediation::InterstitialListener> {
 public:
  void onInterstitialAdLoad(const std::string& id) override;
  void onInterstitialAdLoadFail(const std::string& id, const bb::mediation::AdError& error) override;
  void onInterstitialAdShow(const std::string& id) override;
  void onInterstitialAdFailedToShow(const std::string& id) override;
  void onInterstitialAdStartPlayingVideo(const std::string& id) override;
  void onInterstitialAdEndPlayingVideo(const std::string& id) override;
  void onInterstitialAdFailedToPlayVideo(const std::string& id, const bb::mediation::AdError& error) override;
  void onInterstitialAdClick(const std::string& id) override;
  void onInterstitialAdClose(const std::string& id) override;

 protected:
  // Pure virtual, so a new kind of interstitial must decide which stamp it renews.
  virtual void Shown() = 0;
  // Empty by default, because a kind may be content with the stamp set at its show.
  virtual void VideoStarted() {}
};

// Renews videoAdDate1 from both hooks.
class MyMediationAds::VideoCallback : public InterstitialEventsLog {
 protected:
  void Shown() override;
  void VideoStarted() override;
};

// Renews interstitialAdDate1 from the show alone.
class MyMediationAds::InterstitialCallback : public InterstitialEventsLog {
 protected:
  void Shown() override;
};

// Play start and play failure clear shouldGetRewards and onReward sets it; play failure and close
// raise OnRewardedVideoClosedEvent.
class MyMediationAds::RewardedVideoCallback : public LogsAdSources<bb::mediation::RewardedVideoListener> {
 public:
  void onRewardedVideoAdLoaded(const std::string& id) override;
  void onRewardedVideoAdLoadFail(const std::string& id, const bb::mediation::AdError& error) override;
  void onRewardedVideoAdPlayStart(const std::string& id) override;
  void onRewardedVideoAdPlayFail(const std::string& id, const bb::mediation::AdError& error) override;
  void onReward(const std::string& id) override;
  void onRewardVideoAdPlayClicked(const std::string& id) override;
  void onRewardedVideoAdPlayEnd(const std::string& id) override;
  void onRewardedVideoAdPlayClosed(const std::string& id, bool isReward) override;
};
