#pragma once
// The one door through which every screen asks for advertising: rewarded
// videos, interstitials, the announced video placement and the bottom banner
// with its refresh cycle and close cool-down. It also runs the first-start
// duties (health tips, privacy consent, quit dialogs, the anti-addiction
// start) and keeps the no-ads period bought with a rewarded video, timed on a
// web server's clock. It delegates to MyMediationAds on the same object.
#include <memory>
#include <optional>
#include <string>

#include "game/state/game_data.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/date_time.h"

class MyMediationAds;
class AntiAddictionBridge;
// Forward only: the facade holds its buttons by handle; its includers need no widget headers.
namespace bb {
class Button;
}

class Ads : public bb::Component {
 public:
  bb::Ref<MyMediationAds> myMediationAds;
  bb::Ref<AntiAddictionBridge> myHYKB;
  bb::Ref<bb::GameObject> showAdsTips;
  bb::Ref<bb::GameObject> healthTips;
  int showPrivacy = 0;
  bb::Ref<bb::GameObject> RequestPrivacy01UI;
  bb::Ref<bb::Button> RejectBtn;
  bb::Ref<bb::Button> EnterBtn;
  bb::Ref<bb::Button> PrivacyPolicyBtn;
  bb::Ref<bb::Button> TermsConditionsBtn;
  bb::Ref<bb::GameObject> QuitGameUI;
  bb::Ref<bb::Button> yesBtn;
  bb::Ref<bb::Button> noBtn;
  float vAdsRate = 180;
  bb::DateTime videoAdDate1 = bb::DateTime::Now();
  float iAdsRate = 90;
  bb::DateTime interstitialAdDate1 = bb::DateTime::Now();
  float bAdsRate = 120;
  float bAdsCD = 300;
  bb::DateTime bannerAdDate1 = bb::DateTime::MinValue();
  bool shouldGetRewards = false;
  bb::Event<> OnRewardedVideoClosedEvent;
  bb::Ref<bb::GameObject> QuitPanelAgeCheckUI;
  bb::Ref<bb::Button> quitGameAgeCheckBtn;
  bb::Ref<bb::Button> recheckAgeCheckBtn;
  GameData::Channel currentChannel = GameData::Channel::HYKB;
  bool BannerNeedShow = true;
  bool hasClosedBannerAd = false;
  int noAds = 0;
  int noAdsLeftTimeSec = 0;
  static constexpr const char* NO_ADS_START_TIME = "NoAdsStartTime";
  static constexpr const char* FMT = "O";
  bb::DateTime noAdsStartTime;
  bb::DateTime nowDateTime;
  int maxRetries = 3;
  int connectrionRetries = 0;
  std::optional<std::string> noAdsTimeText;
  int noAdsTime = 20;
  bool hasShowRemoveAdsTipsUI = false;

  // Rewarded videos (callers set GameData::CurrentRwdPlacement and test HasRewardedAd first).
  bool HasRewardedAd();
  void ShowRewardedAd();
  // Full-screen placements behind their time gates; nothing while a no-ads period runs.
  void ShowInterstitialAd();
  bool ShouldShowInterstitialAd();
  void ShowVideoAd();
  bool ShouldShowVideoAd();

  // Banner.
  void RequestBannerAd();
  bool ShouldRequestShowBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void RemoveBannerAd();
  void OnPlayerClosedBannerAd();
  void ContinueReflashBannerAd();
  // The screen wants the banner and no no-ads period keeps it away.
  bool BannerMayShow() const { return BannerNeedShow && noAds != 1; }

  void OpenPrivacyURL();
  void OpenTermsURL();
  void CheckShowMyPrivacyUI();
  void CheckShowIDFA();
  void InitService();

  // No-ads period.
  void StartRemoveAdsNow();
  static bb::DateTime GMT2Local(std::string gmt);

  void Awake() override;
  void Start() override;
  void Update() override;

  // The level's quit dialog (the back key): it stops time while it is up and gives back the
  // time scale it found, so the pause panel or the running game return as they were.
  void OpenQuitDialog();
  void CloseQuitDialog();
  bool QuitDialogShown() const;

 private:
  std::optional<float> timeScaleBehindQuit_;
  bb::Routine IEStartShowHealthTips();
  bb::Routine IEStartShowVideoAd();
  bb::Routine IEStartContinueRequestBanner();
  bb::Routine IEStartRemoveAdsNow();
  bb::Routine IEStartUpdateNoAdsLeftTime();
  // The network clock: `out` gets the time, or stays empty when the answer had no Date header.
  bb::Routine GetNetworkTime(std::shared_ptr<std::optional<bb::DateTime>> out);
  void EndNoAdsPeriod();
  void AnswerPrivacy();
  void WireButtons();
};

// The countdown text of the no-ads period: minutes and seconds, two digits each.
std::string NoAdsTimeText(int secondsLeft);
// Wait before time-server retry `retry` (1, 2, ...): 1 s doubling, at most 32 s.
float TimeRetryDelaySeconds(int retry);
// The level scenes, where the back key opens the quit dialog.
bool IsLevelScene(const std::string& sceneName);
