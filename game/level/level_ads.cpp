#include "game/level/level_ads.h"

#include "game/ads/ads.h"
#include "game/ads/pell_ads.h"
#include "game/publisher/nuvo.h"

namespace {
Ads* Facade() {
  Nuvo* nuvo = Nuvo::Instance.get();
  return nuvo ? nuvo->ads.get() : nullptr;
}
}  // namespace

void LevelAds::ShowVideoAd() {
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
  if (auto* pell = PellSDK::PellAds::Instance()) pell->OnRwdAdSkipped();
}

bool LevelAds::HasRewardedAd() {
  Ads* a = Facade();
  return a && a->HasRewardedAd();
}

void LevelAds::ShowRewardedAd() {
  if (Ads* a = Facade()) a->ShowRewardedAd();
}
