/*
 * Forwards the game's static ad calls to the test network of whichever world is current at the
 * moment of the call. Nothing is kept here between calls: listeners, placements and set-up all
 * live in that network. Load and show requests return nothing, as their outcome reaches the
 * registered listener through the network's queue, while init and the ready queries answer at
 * once.
 */
#include "platform/sdk/mediation/mediation_sdk.h"

namespace bb::mediation {

namespace {
// Runs f before returning, and only when there is a current world. That is why the callers'
// lambdas may capture arguments and result variables by reference. Without a world the call is
// dropped silently.
template <class F>
void WithNetwork(F&& f) {
  if (TestAdNetwork* n = CurrentTestAdNetwork()) f(*n);
}
}  // namespace

void MediationSDK::SetChannel(const std::string& channel) {
  WithNetwork([&](TestAdNetwork& n) { n.SetChannel(channel); });
}
void MediationSDK::SetLogDebug(bool on) {
  WithNetwork([&](TestAdNetwork& n) { n.SetLogDebug(on); });
}
bool MediationSDK::InitSDK(const std::string& appId, const std::string& appKey) {
  // Stays false without a world, which to the game looks the same as a refused init.
  bool ok = false;
  WithNetwork([&](TestAdNetwork& n) { ok = n.Init(appId, appKey); });
  return ok;
}

void RewardedAutoVideo::SetListener(std::shared_ptr<RewardedVideoListener> listener) {
  WithNetwork([&](TestAdNetwork& n) { n.SetRewardedListener(std::move(listener)); });
}
void RewardedAutoVideo::AddAutoLoadAdPlacementID(const std::vector<std::string>& placementIds) {
  WithNetwork([&](TestAdNetwork& n) { n.AddAutoLoad(AdFormat::Rewarded, placementIds); });
}
bool RewardedAutoVideo::AutoLoadRewardedVideoReadyForPlacementID(const std::string& placementId) {
  // Without a world no ad counts as ready.
  bool ready = false;
  WithNetwork([&](TestAdNetwork& n) { ready = n.IsReady(AdFormat::Rewarded, placementId); });
  return ready;
}
void RewardedAutoVideo::ShowAutoAd(const std::string& placementId) {
  WithNetwork([&](TestAdNetwork& n) { n.Show(AdFormat::Rewarded, placementId); });
}

void InterstitialAutoAd::SetListener(std::shared_ptr<InterstitialListener> listener) {
  WithNetwork([&](TestAdNetwork& n) { n.SetInterstitialListener(std::move(listener)); });
}
void InterstitialAutoAd::AddAutoLoadAdPlacementID(const std::vector<std::string>& placementIds) {
  WithNetwork([&](TestAdNetwork& n) { n.AddAutoLoad(AdFormat::Interstitial, placementIds); });
}
bool InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(const std::string& placementId) {
  bool ready = false;
  WithNetwork([&](TestAdNetwork& n) { ready = n.IsReady(AdFormat::Interstitial, placementId); });
  return ready;
}
void InterstitialAutoAd::ShowAutoAd(const std::string& placementId) {
  WithNetwork([&](TestAdNetwork& n) { n.Show(AdFormat::Interstitial, placementId); });
}

void BannerAd::SetListener(std::shared_ptr<BannerListener> listener) {
  WithNetwork([&](TestAdNetwork& n) { n.SetBannerListener(std::move(listener)); });
}
void BannerAd::LoadBannerAd(const std::string& placementId, const BannerExtras& extras) {
  WithNetwork([&](TestAdNetwork& n) { n.LoadBanner(placementId, extras); });
}
void BannerAd::ShowBannerAd(const std::string& placementId, BannerPosition position) {
  WithNetwork([&](TestAdNetwork& n) { n.ShowBanner(placementId, position); });
}
void BannerAd::ShowBannerAd(const std::string& placementId) {
  WithNetwork([&](TestAdNetwork& n) { n.ShowBannerAgain(placementId); });
}
void BannerAd::HideBannerAd(const std::string& placementId) {
  WithNetwork([&](TestAdNetwork& n) { n.HideBanner(placementId); });
}
void BannerAd::CleanBannerAd(const std::string& placementId) {
  WithNetwork([&](TestAdNetwork& n) { n.DestroyBanner(placementId); });
}

// The width goes in twice: 1080, 200 and "portrait" give the size "1080x200" and the adaptive
// width "1080". LoadBanner reads only the size and needs this exact form of two positive numbers
// around an x, or it falls back to its default size.
BannerExtras MakeBannerExtras(int widthPixels, int heightPixels, const std::string& orientation) {
  return {{BannerExtra::kSize, std::to_string(widthPixels) + "x" + std::to_string(heightPixels)},
          {BannerExtra::kInlineAdaptiveWidth, std::to_string(widthPixels)},
          {BannerExtra::kInlineAdaptiveOrientation, orientation}};
}

}  // namespace bb::mediation
