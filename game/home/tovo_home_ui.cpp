/*
 * Runs the home screen as click handlers and timed routines over progress held in GameData and the
 * ad facade owned by Nuvo. Awake wires the buttons and loads the progress, which ShowMapUI later
 * turns into stars and locks; the handlers of maps 2 and 3 then read the lock objects to decide
 * whether to load. The no-ads reward travels from OnClickVideoRemoveAdsBtn through the facade's
 * closed event to StartCheckingRewards, and the placement stored before the video starts is what
 * links the two ends.
 */
#include "game/home/tovo_home_ui.h"

#include "game/ads/ads.h"
#include "game/ads/my_ads.h"
#include "game/ads/my_icon_ad.h"
#include "game/ads/my_video_ad.h"
#include "game/publisher/nuvo.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/saved_keys.h"
#include "game/state/state_flow.h"
#include "game/util/sound_manager.h"
#include "game/util/tovo_utility.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/input.h"
#include "platform/engine/app/share_sheet.h"
#include "platform/engine/core/show.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/listen.h"
#include "platform/fps/gameplay.h"
#include "platform/fps/moving_platform.h"
#include "platform/tween/shortcuts.h"

using namespace bb;

namespace {
// Null while there is no Nuvo instance, so callers test the result. It is fetched anew at each use
// and not kept.
Ads* TheAds() { return Nuvo::Instance ? Nuvo::Instance->ads.get() : nullptr; }
void ShowVideo(const Ref<MyVideoAD>& video) {
  if (video) video->ShowMyVideoAD();
}
void HideVideo(const Ref<MyVideoAD>& video) {
  if (video) video->HideMyVideoAD();
}
void ShowIcon(const Ref<MyIconAD>& icon) {
  if (icon) icon->ShowMyIconAD();
}
void HideIcon(const Ref<MyIconAD>& icon) {
  if (icon) icon->HideMyIconAD();
}
// The first home screen of a run shows no self-promotion; it also clears the flag.
// Without the self-promotion component there is nothing to show either.
bool TakeFirstLogin() {
  MyAds* my = MyAds::Current();
  if (!my) return true;
  bool first = my->isFirstLogin;
  my->isFirstLogin = false;
  return first;
}
}  // namespace

void Tovo_HomeUI::Awake() {
  // The pause flag is static and outlives a scene, so a level left while paused would otherwise
  // hand its pause on to this screen.
  Gameplay::isPaused = false;
  BtnListen();
  LoadHomeProgress();
  StartCoroutine(IEUpdateNoAdsTimeShow(), "IEUpdateNoAdsTimeShow");
}

void Tovo_HomeUI::OnEnable() {
  Ads* ads = TheAds();
  // Without a facade subscribed_ stays false, so the next enable tries again; once it is true, a
  // repeated enable adds no second handler.
  if (!ads || subscribed_) return;
  // The handler captures a bare this, so OnDisable has to remove it before the component goes
  // away.
  closedToken_ = ads->OnRewardedVideoClosedEvent.Add([this] { OnRewardedVideoClosed(); });
  subscribed_ = true;
}

void Tovo_HomeUI::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  // The facade may be gone already when the process ends.
  if (Ads* ads = TheAds()) ads->OnRewardedVideoClosedEvent.Remove(closedToken_);
}

void Tovo_HomeUI::BtnListen() {
  using H = Tovo_HomeUI;
  OnClick(noAdsBtn.get(), this, [](H& h) {
    SoundManager::PlayBtnSound();
    h.ShowNoAdsUI();
  });
  for (Button* close : {closeNoAdsBtn.get(), closeNoAdsBtn2.get(), closeNoAdsBtn3.get()})
    OnClick(close, this, [](H& h) {
      SoundManager::PlayBtnSound();
      Show(h.noAdsUI.get(), false);
    });
  OnClick(videoRemoveAdsBtn.get(), this, &H::OnClickVideoRemoveAdsBtn);
  OnClick(updateBtn.get(), this, &H::OnClickUpdateBtn);
  OnClick(playBtn.get(), this, &H::OnClickHomeUIPlayBtn);
  OnClick(shareBtn.get(), this, &H::OnClickHomeShareBtn);
  OnClick(homeRateBtn.get(), this, &H::OnClickHomeRateBtn);
  OnClick(exitYesBtn.get(), this, &H::OnClickExitUIYesBtn);
  OnClick(exitNoBtn.get(), this, &H::OnClickExitUINoBtn);
  // Buttons 1, 2 and 3 of the map panel load the scenes MazeWall, Bridge and Center; the last two
  // do nothing while their lock object is active.
  OnClick(part1Level1Btn.get(), this, &H::OnClickMapUIMazeWallBtn);
  OnClick(part1Level2Btn.get(), this, &H::OnClickMapUIBridgeBtn);
  OnClick(part1Level3Btn.get(), this, &H::OnClickMapUICenterBtn);
  OnClick(settingBtn.get(), this, [](H& h) {
    SoundManager::PlayBtnSound();
    Show(h.settingUI.get(), true);
    HideVideo(h.myVideoAD);
  });
  OnClick(settingCloseBtn.get(), this, [](H& h) {
    SoundManager::PlayBtnSound();
    Show(h.settingUI.get(), false);
    ShowIcon(h.myIconAD);
    ShowVideo(h.myVideoAD);
  });
}

void Tovo_HomeUI::Start() {
  // The play button stays hidden until the walker reveals it, and the map panels until ShowMapUI
  // runs.
  Show(playBtn.get(), false);
  Show(mapUI.get(), false);
  Show(part1UI.get(), false);
  bool rateShare = Nuvo::ShowRateShare();
  Show(shareBtn.get(), rateShare);
  Show(homeRateBtn.get(), rateShare);
  // The call also uses up the first-login flag, so it belongs here once per screen: a second call
  // would already return false.
  if (!TakeFirstLogin()) {
    ShowVideo(myVideoAD);
    ShowIcon(myIconAD);
  }
  Invoke(
      "UpdateShowReleaseTips", [this] { UpdateShowReleaseTips(); }, 2);
  SoundManager::PlaySound(homeBGSound, SoundManager::soundVolume, 1.5f);
}

void Tovo_HomeUI::Update() {
  if (!Input::BackKeyPressed()) return;
  SoundManager::PlayBtnSound();
  Show(exitUI.get(), true);
}

void Tovo_HomeUI::PlayButtonSound() { SoundManager::PlaySound(buttonSound, SoundManager::soundVolume); }

void Tovo_HomeUI::UpdateShowReleaseTips() {
  MyAds* my = MyAds::Current();
  // With no component or an empty version the button stays hidden. Otherwise a plain difference
  // shows it, as the two strings are compared for equality and not for which is newer.
  std::string published = my ? my->version : std::string();
  Show(updateBtn.get(), !published.empty() && Application::version() != published);
}

void Tovo_HomeUI::OnClickHomeUIPlayBtn() {
  HideVideo(myVideoAD);
  PlayButtonSound();
  Show(playBtnTips.get(), false);
  // Hiding the button also keeps a second tap from starting ShowMapUI again during its one-second
  // wait.
  Show(playBtn.get(), false);
  HideIcon(myIconAD);
  // The door and its MovingPlatform are both optional; the map panel follows after the wait either
  // way.
  if (Door)
    if (auto* platform = Door->GetComponent<MovingPlatform>()) platform->TryAutoStart();
  StartCoroutine(ShowMapUI(), "ShowMapUI");
}

void Tovo_HomeUI::DrawStars(int count, Image* s1, Image* s2, Image* s3) {
  // 0, 1 and 2 fill that many, more counts as all three; a negative count (a
  // damaged store) shows none rather than a finished map.
  int full = count < 0 ? 0 : count <= 2 ? count : 3;
  // Slot i is full while i is below the count: with 2, the first two images get starTex and the
  // third starEmptyTex.
  Image* stars[3] = {s1, s2, s3};
  for (int i = 0; i < 3; ++i)
    if (stars[i]) stars[i]->sprite = i < full ? starTex : starEmptyTex;
}

// Stars and lock are shown as opposites, so a map has one or the other. The lock's active state is
// also what the click handlers test, which makes this call the one that really opens or closes a
// map.
void Tovo_HomeUI::OpenMap(Image* s1, Image* s2, Image* s3, GameObject* lock, bool open) {
  Show(s1, open);
  Show(s2, open);
  Show(s3, open);
  Show(lock, !open);
}

// Fills the map panel from the saved progress code after a second's wait. The part1UI object is
// activated last, so its stars and locks are set before it appears. A code other than 11, 12 or 13
// changes neither stars nor locks and leaves them as the scene has them.
Routine Tovo_HomeUI::ShowMapUI() {
  co_await WaitForSeconds{1};
  Tovo_Utility::Activate(mapUI.get(), true);
  if (part1TopName) part1TopName->text = Localization::Get("Home.Part1Name");
  if (NPC) bb::Destroy(NPC.get());

  Image *m1a = part1Level1Star1.get(), *m1b = part1Level1Star2.get(), *m1c = part1Level1Star3.get();
  Image *m2a = part1Level2Star1.get(), *m2b = part1Level2Star2.get(), *m2c = part1Level2Star3.get();
  Image *m3a = part1Level3Star1.get(), *m3b = part1Level3Star2.get(), *m3c = part1Level3Star3.get();
  switch (GameData::passedLevel) {
    case 13:
      DrawStars(GameData::part1Map1Star, m1a, m1b, m1c);
      DrawStars(GameData::part1Map2Star, m2a, m2b, m2c);
      DrawStars(GameData::part1Map3Star, m3a, m3b, m3c);
      OpenMap(m2a, m2b, m2c, part1Level2LockObj.get(), true);
      OpenMap(m3a, m3b, m3c, part1Level3LockObj.get(), true);
      break;
    case 12:
      OpenMap(m2a, m2b, m2c, part1Level2LockObj.get(), true);
      OpenMap(m3a, m3b, m3c, part1Level3LockObj.get(), false);
      DrawStars(GameData::part1Map1Star, m1a, m1b, m1c);
      DrawStars(GameData::part1Map2Star, m2a, m2b, m2c);
      // Code 12 is written when map 2 earns its first star: the map after it opens.
      OpenMap(m3a, m3b, m3c, part1Level3LockObj.get(), true);
      DrawStars(GameData::part1Map3Star, m3a, m3b, m3c);
      break;
    case 11:
      OpenMap(m2a, m2b, m2c, part1Level2LockObj.get(), false);
      OpenMap(m3a, m3b, m3c, part1Level3LockObj.get(), false);
      DrawStars(GameData::part1Map1Star, m1a, m1b, m1c);
      // Code 11 is also the first-launch code: map 2 opens once map 1 holds a star, and stays
      // open after a replay has put map 1's stars back to 0.
      if (GameData::part1Map1Star >= 1 || PlayerPrefs::GetInt(SavedKeys::part1Map2Opened, 0) == 1) {
        // The first visit with a star stores 1 here; a later visit with 0 stars then passes on the
        // stored value. Map 3 stays locked under this code in both cases.
        PlayerPrefs::SetInt(SavedKeys::part1Map2Opened, 1);
        OpenMap(m2a, m2b, m2c, part1Level2LockObj.get(), true);
        DrawStars(GameData::part1Map2Star, m2a, m2b, m2c);
      }
      break;
    default: break;
  }
  Tovo_Utility::Activate(part1UI.get(), true);
}

// Map 1 has no lock to test. The choice goes into static MyData before the load starts, so it is
// in place by the time the new scene opens.
void Tovo_HomeUI::OnClickMapUIMazeWallBtn() {
  SoundManager::PlayBtnSound();
  MyData::CurrentSelectedMap = MyData::MyMap::MazeWall;
  StartCoroutine(LoadLevel("MazeWall"), "LoadLevel");
}

void Tovo_HomeUI::OnClickMapUIBridgeBtn() {
  // A locked map ignores the tap without a sound, while a missing lock object counts as open.
  if (part1Level2LockObj && part1Level2LockObj->activeSelf()) return;
  PlayButtonSound();
  MyData::CurrentSelectedMap = MyData::MyMap::Bridge;
  StartCoroutine(LoadLevel("Bridge"), "LoadLevel");
}

void Tovo_HomeUI::OnClickMapUICenterBtn() {
  if (part1Level3LockObj && part1Level3LockObj->activeSelf()) return;
  PlayButtonSound();
  MyData::CurrentSelectedMap = MyData::MyMap::Center;
  StartCoroutine(LoadLevel("Center"), "LoadLevel");
}

// The name is taken by value because the routine outlives the call: a reference to the caller's
// temporary string would dangle once that statement ends.
Routine Tovo_HomeUI::LoadLevel(std::string levelName) {
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(levelName);
  // Holding activation back lets the load run behind the shrinking panel. The panel takes one
  // second to shrink, then the loading screen shows, and the scene may take over after three
  // seconds, even if it was ready sooner.
  op->allowSceneActivation = false;
  if (part1UI) {
    // The tween's callback keeps a checked Ref and not this, since the object may be gone when the
    // second is over. Without part1UI there is no tween and so no loading screen, but the level
    // still loads.
    Ref<GameObject> loading = loadingUI;
    DOScale(part1UI->transform(), 0.0f, 1).OnComplete([loading] {
      if (loading) loading->SetActive(true);
    });
  }
  co_await WaitForSeconds{3};
  op->allowSceneActivation = true;
  // A named awaiter that captures nothing with a destructor: g++ 12 frees a co_await
  // operand's captured temporaries twice when the routine is destroyed while it waits.
  AsyncOperation* loading = op.get();
  WaitUntil loaded{[loading] { return loading->isDone; }};
  co_await loaded;
}

void Tovo_HomeUI::OnClickUpdateBtn() {
  PlayButtonSound();
  Application::OpenURL(Nuvo::StoreURL());
  Show(updateBtn.get(), false);
}

void Tovo_HomeUI::OnClickHomeShareBtn() {
  PlayButtonSound();
  ShareRequest request;
  // The link follows the text with nothing put between them, so a space or line break has to come
  // from ShareText.
  request.text = Nuvo::ShareText() + Nuvo::StoreURL();
  ShareSheet::Share(request);
}

void Tovo_HomeUI::OnClickHomeRateBtn() {
  PlayButtonSound();
  Application::OpenURL(Nuvo::StoreURL());
}

void Tovo_HomeUI::OnClickExitUIYesBtn() {
  SoundManager::PlayBtnSound();
  Application::Quit();
}

void Tovo_HomeUI::OnClickExitUINoBtn() {
  SoundManager::PlayBtnSound();
  Show(exitUI.get(), false);
  // Sets normal speed outright and does not restore an earlier scale.
  Time::timeScale = 1;
}

// Fills in the minutes and picks one of two panels before the whole is shown: showAdsPanel while
// noAds is 0, noAdsPanel for other values. Without a facade nothing opens.
void Tovo_HomeUI::ShowNoAdsUI() {
  Ads* ads = TheAds();
  if (!ads) return;
  std::string minutes = std::to_string(ads->noAdsTime);
  if (noAdsTimeText2) noAdsTimeText2->text = minutes;
  if (noAdsTimeText) noAdsTimeText->text = minutes;
  Show(showAdsPanel.get(), ads->noAds == 0);
  Show(noAdsPanel.get(), ads->noAds != 0);
  Show(noAdsUI.get(), true);
  ads->hasShowRemoveAdsTipsUI = true;
}

// Loops until the routine is stopped, writing the remaining time to both labels after each
// one-second wait. The facade is looked up inside the loop, so one that appears later is picked
// up, and a missing facade or time gives an empty string.
Routine Tovo_HomeUI::IEUpdateNoAdsTimeShow() {
  while (true) {
    co_await WaitForSeconds{1};
    Ads* ads = TheAds();
    std::string left = ads ? ads->noAdsTimeText.value_or("") : "";
    if (noAdsBtnLeftTimeText) noAdsBtnLeftTimeText->text = left;
    if (noAdsUILeftTimeText) noAdsUILeftTimeText->text = "剩余时间：" + left;
  }
}

void Tovo_HomeUI::OnClickVideoRemoveAdsBtn() {
  Ads* ads = TheAds();
  if (ads && ads->HasRewardedAd()) {
    SoundManager::PlayBtnSound();
    // This must be set before the video is shown: StartCheckingRewards grants the reward only if
    // it still finds this placement, which tells the video from those of other offers.
    GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdRemoveAds;
    ads->ShowRewardedAd();
    return;
  }
  SoundManager::PlayWarningSound();
  StartCoroutine(ShowVideoNotReadyTips(), "ShowVideoNotReadyTips");
}

Routine Tovo_HomeUI::ShowVideoNotReadyTips() {
  SoundManager::PlayBtnSound();
  Show(videoNotReadyTipsUI.get(), true);
  co_await WaitForSeconds{1.5f};
  Show(videoNotReadyTipsUI.get(), false);
}

void Tovo_HomeUI::OnRewardedVideoClosed() {
  // Time has to run again before the routine starts, because WaitForSeconds counts game time and
  // would not finish at scale 0.
  Time::timeScale = 1;
  StartCoroutine(StartCheckingRewards(), "StartCheckingRewards");
}

Routine Tovo_HomeUI::StartCheckingRewards() {
  co_await WaitForSeconds{0.5f};
  Ads* ads = TheAds();
  // A closed video is not yet an earned one: the reward flag must be set and the placement must be
  // this screen's. The facade is tested here, after the wait, as it may have gone in that half
  // second.
  if (!ads || !ads->shouldGetRewards || GameData::CurrentRwdPlacement != GameData::AdPlacement::RwdRemoveAds) co_return;
  SoundManager::PlayUnlockSound();
  Show(showAdsPanel.get(), false);
  Show(noAdsPanel.get(), true);
  Show(noAdsUI.get(), true);
  ads->StartRemoveAdsNow();
}
