/*
 * Connects the game to the mediation SDK for rewarded, video, interstitial and banner ads. Awake
 * settles the placement ids and starts the SDK, which registers the first three kinds for
 * automatic loading; the Has and Show methods then work by placement id. The banner is requested
 * explicitly and follows three flags: bannerIsRemoved, bannerIsLoaded and hasFirstShowBanner.
 * Banner requests and removals that start here go through the Ads facade.
 */
#include "game/ads/my_mediation_ads.h"

#include "game/ads/ad_id_forms.h"
#include "game/ads/ads.h"
#include "game/ads/mediation_callbacks.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/app/screen.h"
#include "platform/sdk/mediation/mediation_sdk.h"

using namespace bb;
using namespace bb::mediation;

// Falls back to a scene search while Nuvo has no facade yet. That search may find nothing either,
// so callers test the result for null.
Ads* MyMediationAds::Facade() {
  if (Nuvo::Instance && Nuvo::Instance->ads) return Nuvo::Instance->ads.get();
  return FindObjectOfType<Ads>();
}

MyMediationAds* MyMediationAds::Current() {
  Ads* ads = Facade();
  return ads ? ads->myMediationAds.get() : nullptr;
}

void MyMediationAds::Awake() {
  const Settings& s = Settings::Get();
  // An id already set on the component wins; the settings only fill the empty ones.
  if (bannerId.empty()) bannerId = s.bannerId;
  if (videoId.empty()) videoId = s.videoId;
  if (interstitialId.empty()) interstitialId = s.interstitialId;
  if (rewardedVideoId.empty()) rewardedVideoId = s.rewardedId;
  // Names only in these lines: the key is a secret.
  if (!IsAdAppIdForm(s.adAppId)) Debug::LogWarning("MyMediationAds: ads.appId is not in the publisher's form");
  // An empty key passes without a warning. A malformed id or key is only logged, and the SDK is
  // started all the same.
  if (!s.adAppKey.empty() && !IsAdAppKeyForm(s.adAppKey))
    Debug::LogWarning("MyMediationAds: ads.appKey is not in the publisher's form");
  for (const std::string* id : {&bannerId, &videoId, &interstitialId, &rewardedVideoId})
    if (!IsAdPlacementIdForm(*id))
      Debug::LogWarning("MyMediationAds: placement id \"" + *id + "\" is not in the publisher's form");
  InitMediationAds();
}

void MyMediationAds::InitMediationAds() {
  MediationSDK::SetChannel(Nuvo::ChannelID());
  MediationSDK::SetLogDebug(false);
  const Settings& s = Settings::Get();
  MediationSDK::InitSDK(s.adAppId, s.adAppKey);
  AddAutoLoadRewardedAdPlacementID();
  AddAutoLoadVideoAdPlacementID();
  // Registered last, this listener replaces the video one and hears both placements.
  AddAutoLoadInterstitialAdPlacementID();
}

void MyMediationAds::AddAutoLoadRewardedAdPlacementID() {
  // The callback doubles as a "listener registered" mark: a later call adds the placement again
  // but keeps the same listener.
  if (!rewardedVideoCallback) {
    rewardedVideoCallback = std::make_shared<RewardedVideoCallback>();
    Debug::Log("Developer init video....placementId:" + rewardedVideoId);
    RewardedAutoVideo::SetListener(rewardedVideoCallback);
  }
  RewardedAutoVideo::AddAutoLoadAdPlacementID({rewardedVideoId});
}

void MyMediationAds::AddAutoLoadVideoAdPlacementID() {
  if (!videoCallback) {
    videoCallback = std::make_shared<VideoCallback>();
    InterstitialAutoAd::SetListener(videoCallback);
  }
  InterstitialAutoAd::AddAutoLoadAdPlacementID({videoId});
}

void MyMediationAds::AddAutoLoadInterstitialAdPlacementID() {
  if (!interstitialCallback) {
    interstitialCallback = std::make_shared<InterstitialCallback>();
    InterstitialAutoAd::SetListener(interstitialCallback);
  }
  InterstitialAutoAd::AddAutoLoadAdPlacementID({interstitialId});
}

bool MyMediationAds::HasRewardedVideo() {
  return RewardedAutoVideo::AutoLoadRewardedVideoReadyForPlacementID(rewardedVideoId);
}
void MyMediationAds::ShowRewardedVideo() { RewardedAutoVideo::ShowAutoAd(rewardedVideoId); }

bool MyMediationAds::HasVideoAd() { return InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(videoId); }
void MyMediationAds::ShowVideoAd() {
  if (!HasVideoAd()) return;
  InterstitialAutoAd::ShowAutoAd(videoId);
  // Stamped only when a show was really requested, and with the time of the request, not of the
  // ad's end. When nothing is ready the earlier date stays.
  if (Ads* ads = Facade()) ads->videoAdDate1 = DateTime::Now();
}

bool MyMediationAds::HasInterstitialAd() {
  return InterstitialAutoAd::AutoLoadInterstitialAdReadyForPlacementID(interstitialId);
}
void MyMediationAds::ShowInterstitialAd() {
  if (!HasInterstitialAd()) return;
  InterstitialAutoAd::ShowAutoAd(interstitialId);
  if (Ads* ads = Facade()) ads->interstitialAdDate1 = DateTime::Now();
}

void MyMediationAds::RequestBannerAd() {
  // An existing callback means a banner was requested before, so the facade is asked to remove
  // that one before a new one is loaded.
  if (bannerCallback) {
    if (Ads* ads = Facade()) ads->RemoveBannerAd();
  } else {
    bannerCallback = std::make_shared<BannerCallback>();
    BannerAd::SetListener(bannerCallback);
  }
  BannerAd::LoadBannerAd(bannerId, MakeBannerExtras(Screen::width(), 200, BannerExtra::kOrientationCurrent));
  // RemoveBanner sets this flag, so it has to be cleared after any removal above; otherwise
  // ShowBanner would request yet another banner.
  bannerIsRemoved = false;
}

// The position is given only on this first show. The flag then makes ShowBanner use the call
// without a position.
void MyMediationAds::FirstShowBannerAtBottom() {
  BannerAd::ShowBannerAd(bannerId, BannerPosition::Bottom);
  hasFirstShowBanner = true;
}

// The order of the tests matters: a removed banner also counts as not loaded, so testing
// bannerIsLoaded first would wait for a load that nobody requested.
void MyMediationAds::ShowBanner() {
  if (bannerIsRemoved) {
    if (Ads* ads = Facade()) ads->RequestBannerAd();
  } else if (!bannerIsLoaded) {
    // Still loading: the loaded event shows it if the facade still wants it.
  } else if (hasFirstShowBanner) {
    BannerAd::ShowBannerAd(bannerId);
  } else {
    FirstShowBannerAtBottom();
  }
}

// Leaves the flags alone, so a loaded banner that has been shown before comes back through
// ShowBanner without a new load.
void MyMediationAds::HideBanner() { BannerAd::HideBannerAd(bannerId); }

void MyMediationAds::RemoveBanner() {
  BannerAd::CleanBannerAd(bannerId);
  // The next banner is a new one and needs its position again, so the first-show state starts
  // over.
  hasFirstShowBanner = false;
  bannerIsRemoved = true;
  bannerIsLoaded = false;
}
