/*
 * Declares one component whose public references are filled in from outside and wired up by its
 * lifecycle hooks: buttons in Awake, the ad event in OnEnable, first visibility in Start. Control
 * then passes from click handlers to private routines, which wait and go on to change the same
 * widgets. Apart from those references the object keeps just its event subscription; progress, ad
 * status and the chosen map live in shared state.
 */
#pragma once
// The home screen: loads the saved progress, lets the walker reveal the play
// button, shows the map panel with stars and locks, loads the chosen map
// behind a loading screen, and hosts the no-ads panel, the settings, rate,
// update and share buttons and the exit dialog.
#include <string>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"

// Declaring the names is enough for the Ref members below; the source file includes the full
// types.
class MyIconAD;
class MyVideoAD;

class Tovo_HomeUI : public bb::Component {
 public:
  bb::Ref<MyIconAD> myIconAD;
  bb::Ref<MyVideoAD> myVideoAD;
  bb::Ref<bb::GameObject> noAdsUI;
  // ShowNoAdsUI shows either this panel or noAdsPanel, never both.
  bb::Ref<bb::GameObject> showAdsPanel;
  bb::Ref<bb::GameObject> noAdsPanel;
  bb::Ref<bb::Button> closeNoAdsBtn;
  bb::Ref<bb::Button> closeNoAdsBtn2;
  bb::Ref<bb::Button> closeNoAdsBtn3;
  bb::Ref<bb::Button> videoRemoveAdsBtn;
  bb::Ref<bb::Text> noAdsUILeftTimeText;
  bb::Ref<bb::Button> noAdsBtn;
  bb::Ref<bb::Text> noAdsBtnLeftTimeText;
  // This text and the next show the length of the offer, written when the panel opens; the two
  // LeftTime texts are rewritten by a running routine.
  bb::Ref<bb::Text> noAdsTimeText;
  bb::Ref<bb::Text> noAdsTimeText2;
  bb::Ref<bb::GameObject> videoNotReadyTipsUI;
  bb::Ref<bb::GameObject> NPC;
  bb::Ref<bb::Button> updateBtn;
  bb::Ref<bb::GameObject> Door;
  bb::AudioClipPtr homeBGSound;
  bb::Ref<bb::GameObject> playBtnTips;
  bb::Ref<bb::GameObject> mapUI;
  bb::Ref<bb::GameObject> loadingUI;
  bb::Ref<bb::GameObject> exitUI;
  bb::Ref<bb::Button> exitYesBtn;
  bb::Ref<bb::Button> exitNoBtn;
  bb::Ref<bb::Button> settingBtn;
  bb::Ref<bb::Button> settingCloseBtn;
  bb::Ref<bb::GameObject> settingUI;
  bb::Ref<bb::GameObject> part1UI;
  bb::Ref<bb::Text> part1TopName;
  // Names given to the star images' sprite field: this one for an earned star, the next for a
  // missing one.
  std::string starTex;
  std::string starEmptyTex;
  bb::Ref<bb::Button> part1Level1Btn;
  bb::Ref<bb::Image> part1Level1Star1;
  bb::Ref<bb::Image> part1Level1Star2;
  bb::Ref<bb::Image> part1Level1Star3;
  bb::Ref<bb::Button> part1Level2Btn;
  bb::Ref<bb::Image> part1Level2Star1;
  bb::Ref<bb::Image> part1Level2Star2;
  bb::Ref<bb::Image> part1Level2Star3;
  // More than decoration: while it is active the button of map 2 does nothing.
  bb::Ref<bb::GameObject> part1Level2LockObj;
  bb::Ref<bb::Button> part1Level3Btn;
  bb::Ref<bb::Image> part1Level3Star1;
  bb::Ref<bb::Image> part1Level3Star2;
  bb::Ref<bb::Image> part1Level3Star3;
  bb::Ref<bb::GameObject> part1Level3LockObj;
  bb::Ref<bb::Button> playBtn;
  bb::Ref<bb::Button> shareBtn;
  bb::Ref<bb::Button> homeRateBtn;
  bb::AudioClipPtr buttonSound;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void BtnListen();
  void UpdateShowReleaseTips();
  void OnClickHomeUIPlayBtn();
  void OnClickUpdateBtn();
  void OnClickHomeShareBtn();
  void OnClickHomeRateBtn();
  void OnClickExitUIYesBtn();
  void OnClickExitUINoBtn();
  void OnClickMapUIMazeWallBtn();
  void OnClickMapUIBridgeBtn();
  void OnClickMapUICenterBtn();
  void ShowNoAdsUI();
  void OnRewardedVideoClosed();

 private:
  bb::Routine ShowMapUI();
  bb::Routine LoadLevel(std::string levelName);
  bb::Routine IEUpdateNoAdsTimeShow();
  bb::Routine ShowVideoNotReadyTips();
  bb::Routine StartCheckingRewards();
  void OnClickVideoRemoveAdsBtn();
  void PlayButtonSound();
  void DrawStars(int count, bb::Image* s1, bb::Image* s2, bb::Image* s3);
  void OpenMap(bb::Image* s1, bb::Image* s2, bb::Image* s3, bb::GameObject* lock, bool open);

  // Has meaning only while subscribed_ is true; OnDisable needs it to remove the handler.
  uint64_t closedToken_ = 0;
  bool subscribed_ = false;
};
