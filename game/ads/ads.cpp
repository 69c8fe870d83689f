#include "game/ads/ads.h"

#include "game/ads/my_mediation_ads.h"
#include "game/ads/pell_events.h"
#include "game/publisher/anti_addiction_bridge.h"
#include "game/publisher/nuvo.h"
#include "game/state/enum_names.h"
#include "game/state/saved_keys.h"
#include "game/util/sound_manager.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/input.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/core/show.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/listen.h"

using namespace bb;

namespace {
constexpr const char* kNetworkName = "topon";
constexpr const char* kNoPlacement = "null";

// A button of the consent and quit dialogs: the click sound, then the action.
template <class Action>
void Wire(const Ref<Button>& button, Ads* ads, Action action) {
  OnClick(button.get(), ads, [action](Ads& a) {
    SoundManager::PlayBtnSound();
    std::invoke(action, a);
  });
}
}  // namespace

bool IsLevelScene(const std::string& sceneName) {
  return sceneName == "MazeWall" || sceneName == "Bridge" || sceneName == "Center";
}

void Ads::Awake() {
  myMediationAds = GetComponent<MyMediationAds>();
  Application::SetTargetFrameRate(60);
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  interstitialAdDate1 = DateTime::Now();
  videoAdDate1 = DateTime::Now();
  WireButtons();
  myMediationAds = GetComponent<MyMediationAds>();
  myHYKB = GetComponent<AntiAddictionBridge>();
}

void Ads::WireButtons() {
  Wire(PrivacyPolicyBtn, this, &Ads::OpenPrivacyURL);
  Wire(TermsConditionsBtn, this, &Ads::OpenTermsURL);
  // Declining is answered like accepting: the services start either way.
  Wire(RejectBtn, this, &Ads::AnswerPrivacy);
  Wire(EnterBtn, this, &Ads::AnswerPrivacy);
  Wire(yesBtn, this, [](Ads&) { Application::Quit(); });
  Wire(noBtn, this, &Ads::CloseQuitDialog);
  Wire(quitGameAgeCheckBtn, this, [](Ads&) { Application::Quit(); });
  Wire(recheckAgeCheckBtn, this, [](Ads& a) { Show(a.QuitPanelAgeCheckUI, false); });
}

void Ads::AnswerPrivacy() {
  Show(RequestPrivacy01UI, false);
  showPrivacy = 1;
  PlayerPrefs::SetInt(SavedKeys::showPrivacy, 1);
  InitService();
}

void Ads::Start() {
  StartCoroutine(IEStartShowHealthTips(), "IEStartShowHealthTips");
  CheckShowMyPrivacyUI();
  // A period bought before a restart keeps counting from its stored start.
  if (PlayerPrefs::GetInt(SavedKeys::noAds, 0) == 1 && !PlayerPrefs::GetString(NO_ADS_START_TIME).empty()) {
    noAds = 1;
    StartCoroutine(IEStartUpdateNoAdsLeftTime(), "IEStartUpdateNoAdsLeftTime");
  }
}

void Ads::Update() {
  // The home screen has its own exit dialog; in a level the back key asks here, and asked again
  // it takes the question back.
  if (!Input::BackKeyPressed() || !IsLevelScene(SceneManager::ActiveSceneName())) return;
  if (QuitDialogShown())
    CloseQuitDialog();
  else
    OpenQuitDialog();
}

void Ads::OpenQuitDialog() {
  if (!QuitGameUI || QuitDialogShown()) return;
  timeScaleBehindQuit_ = Time::timeScale;
  Time::timeScale = 0;
  Show(QuitGameUI, true);
}

void Ads::CloseQuitDialog() {
  Show(QuitGameUI, false);
  if (timeScaleBehindQuit_) Time::timeScale = *timeScaleBehindQuit_;
  timeScaleBehindQuit_.reset();
}

bool Ads::QuitDialogShown() const { return QuitGameUI && QuitGameUI->activeSelf(); }

Routine Ads::IEStartShowHealthTips() {
  Show(healthTips, true);
  // Counted in real time: a level started directly pauses for its weapon offer at 1 s, and a
  // game-time wait would then leave this overlay over the paused offer for good.
  co_await WaitForSecondsRealtime{1.5f};
  if (healthTips) bb::Destroy(healthTips.get());
}

void Ads::CheckShowMyPrivacyUI() {
  showPrivacy = PlayerPrefs::GetInt(SavedKeys::showPrivacy, 0);
  if (showPrivacy != 0)
    InitService();
  else
    Show(RequestPrivacy01UI, true);
}

void Ads::CheckShowIDFA() { InitService(); }

void Ads::InitService() {
  RequestBannerAd();
  if (currentChannel == GameData::Channel::HYKB && myHYKB) myHYKB->InitSDK();
}

void Ads::OpenPrivacyURL() { Application::OpenURL(Nuvo::PrivacyURL()); }
void Ads::OpenTermsURL() { Application::OpenURL(Nuvo::TermsURL()); }

bool Ads::HasRewardedAd() { return myMediationAds && myMediationAds->HasRewardedVideo(); }

void Ads::ShowRewardedAd() {
  if (myMediationAds) myMediationAds->ShowRewardedVideo();
  if (auto* events = PellSDK::PellEvents::Instance())
    events->LogRwdAdShow(kNetworkName, std::string(EnumName(GameData::CurrentRwdPlacement)));
}

bool Ads::ShouldShowInterstitialAd() { return DateTime::Now() - interstitialAdDate1 >= iAdsRate; }
bool Ads::ShouldShowVideoAd() { return DateTime::Now() - videoAdDate1 >= vAdsRate; }

void Ads::ShowInterstitialAd() {
  if (noAds == 1) return;
  if (!ShouldShowInterstitialAd() || !myMediationAds || !myMediationAds->HasInterstitialAd()) return;
  myMediationAds->ShowInterstitialAd();
  if (auto* events = PellSDK::PellEvents::Instance()) events->LogIntAdShow(kNetworkName, kNoPlacement);
}

void Ads::ShowVideoAd() {
  if (noAds == 1) return;
  if (ShouldShowVideoAd()) StartCoroutine(IEStartShowVideoAd(), "IEStartShowVideoAd");
}

Routine Ads::IEStartShowVideoAd() {
  Show(showAdsTips, true);
  co_await WaitForSeconds{1.5f};
  // A period that started during the tip keeps this one away too.
  if (myMediationAds && noAds != 1) myMediationAds->ShowVideoAd();
  if (auto* events = PellSDK::PellEvents::Instance()) events->LogVdoAdShow(kNetworkName, kNoPlacement);
  Show(showAdsTips, false);
}
