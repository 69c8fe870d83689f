/*
 * Gates banner calls before they reach the mediation adapter. A close by the player blocks new
 * requests for bAdsCD seconds, counted from bannerAdDate1; ContinueReflashBannerAd asks for
 * another banner after bAdsRate seconds if one is still wanted.
 */
#include "game/ads/ads.h"
#include "game/ads/my_mediation_ads.h"
#include "game/publisher/nuvo.h"

using namespace bb;

bool Ads::ShouldRequestShowBannerAd() {
  if (!hasClosedBannerAd) return true;
  // With bAdsCD at 300, a banner closed at 12:00:00 can be requested again from 12:05:00.
  return DateTime::Now() - bannerAdDate1 >= bAdsCD;
}

void Ads::RequestBannerAd() {
  if (!ShouldRequestShowBannerAd() || !Nuvo::ShowsBanners()) return;
  hasClosedBannerAd = false;
  if (myMediationAds) myMediationAds->RequestBannerAd();
}

void Ads::ShowBannerAd() {
  if (!Nuvo::ShowsBanners()) return;
  BannerNeedShow = true;
  // The wish is kept; the banner itself waits for the no-ads period to end.
  if (noAds == 1) return;
  if (myMediationAds) myMediationAds->ShowBanner();
}

void Ads::HideBannerAd() {
  if (!Nuvo::ShowsBanners()) return;
  BannerNeedShow = false;
  if (myMediationAds) myMediationAds->HideBanner();
}

void Ads::RemoveBannerAd() {
  if (!Nuvo::ShowsBanners()) return;
  if (myMediationAds) myMediationAds->RemoveBanner();
}

void Ads::OnPlayerClosedBannerAd() {
  RemoveBannerAd();
  hasClosedBannerAd = true;
  bannerAdDate1 = DateTime::Now();
}

void Ads::ContinueReflashBannerAd() { StartCoroutine(IEStartContinueRequestBanner(), "IEStartContinueRequestBanner"); }

Routine Ads::IEStartContinueRequestBanner() {
  // BannerNeedShow is read after the wait, so a hide in the meantime stops the request.
  co_await WaitForSeconds{bAdsRate};
  if (BannerNeedShow) RequestBannerAd();
}
