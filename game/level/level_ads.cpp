/*
 * Passes the level's ad calls to the Ads object that the Nuvo instance holds, found anew on each
 * call through Facade. Reports of skipped and completed rewarded videos go to the PellAds instance
 * instead, while the store page and share text come from Nuvo's static functions. A caller that
 * wants to hear about a closed video keeps the subscription object and ends it with Remove.
 */
#include "game/level/level_ads.h"

#include "game/ads/ads.h"
#include "game/ads/pell_ads.h"
#include "game/publisher/nuvo.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/share_sheet.h"

namespace {
// Null both when there is no Nuvo instance and when it holds no ads, so callers need one test for
// either case.
Ads* Facade() {
  Nuvo* nuvo = Nuvo::Instance.get();
  return nuvo ? nuvo->ads.get() : nullptr;
}
}  // namespace

void LevelAds::ShowVideoAd() {
  // Counted before the facade is looked up, so a request made without one still shows in the
  // counter.
  ++videoAdRequests;
  if (Ads* a = Facade()) a->ShowVideoAd();
}

void LevelAds::ShowBannerAd() {
  ++bannerShowRequests;
  if (Ads* a = Facade()) a->ShowBannerAd();
}

void LevelAds::RemoveBannerAd() {
  ++bannerRemoveRequests;
  if (Ads* a = Facade()) a->RemoveBannerAd();
}

bool LevelAds::ShowRateShare() { return Nuvo::ShowRateShare(); }

void LevelAds::ReportSkippedRewardedVideo() {
  ++skippedVideoReports;
  if (auto* pell = PellSDK::PellAds::Instance()) pell->OnRwdAdSkipped();
}

bool LevelAds::HasRewardedAd() {
  Ads* a = Facade();
  return a && a->HasRewardedAd();
}

bool LevelAds::ShowRewardedAdFor(GameData::AdPlacement placement) {
  Ads* a = Facade();
  if (!a || !a->HasRewardedAd()) return false;
  // Written after the readiness check but before the show call, so anything running inside that
  // call already sees the new placement.
  GameData::CurrentRwdPlacement = placement;
  a->ShowRewardedAd();
  return true;
}

bool LevelAds::QuitDialogOpen() {
  Ads* a = Facade();
  return a && a->QuitDialogShown();
}

void LevelAds::ShowInterstitialAd() {
  if (Ads* a = Facade()) a->ShowInterstitialAd();
}

void LevelAds::HideBannerAd() {
  if (Ads* a = Facade()) a->HideBannerAd();
}

void LevelAds::RequestBannerAgain() {
  if (Ads* a = Facade()) {
    a->BannerNeedShow = true;
    a->RequestBannerAd();
  }
}

bool LevelAds::ShouldGetRewards() {
  Ads* a = Facade();
  return a && a->shouldGetRewards;
}

void LevelAds::ReportCompletedRewardedVideo() {
  if (auto* pell = PellSDK::PellAds::Instance()) pell->OnRwdAdCompleted();
}

LevelAds::RewardedClosedSubscription LevelAds::SubscribeRewardedClosed(std::function<void()> onClosed) {
  RewardedClosedSubscription s;
  if (Ads* a = Facade()) {
    s.facade = a;
    s.token = a->OnRewardedVideoClosedEvent.Add(std::move(onClosed));
  }
  return s;
}

void LevelAds::RewardedClosedSubscription::Remove() {
  // The facade is held as a plain Component, so it is cast back to Ads to reach the event. An
  // empty subscription fails the cast and skips this step; the resets below make a second Remove
  // equally harmless.
  if (auto* a = dynamic_cast<Ads*>(facade.get())) a->OnRewardedVideoClosedEvent.Remove(token);
  facade.reset();
  token = 0;
}

void LevelAds::OpenStorePage() { bb::Application::OpenURL(Nuvo::StoreURL()); }

void LevelAds::ShareGame() {
  bb::ShareRequest request;
  request.text = Nuvo::ShareText();
  request.subject = "Boneblast!";
  request.url = Nuvo::StoreURL();
  bb::ShareSheet::Share(request);
}
