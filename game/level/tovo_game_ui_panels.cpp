/*
 * Switches the level scene between play and its pass, win, game-over and add-ammo panels, and
 * applies the look sliders. After a pass, ShowPassLevelUI opens the panel, whose close button
 * loads the next level behind the add-ammo panel; closing that one resumes play. A death enters at
 * OnPlayerDie and reaches ShowGameOverUI through PlayerDie, directly or after the continue
 * countdown. The routines hide gameUI while their panel is up, and the handler that returns to
 * play has to show it again.
 */
#include "game/ads/my_icon_ad.h"
#include "game/level/level_ads.h"
#include "game/level/level_table.h"
#include "game/level/look_sensitivity.h"
#include "game/level/number_text.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/saved_keys.h"
#include "game/state/state_flow.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/slider.h"
#include "platform/fps/touch_input.h"
#include "platform/fps/touch_look.h"

using namespace bb;

void Tovo_GameUI::ShowKillTexts() {
  if (killCount1Text) killCount1Text->text = NumberText(GameData::totalKillEnemyCount);
  if (killCount2Text) killCount2Text->text = NumberText(GameData::totalKillEnemyCount);
}

Routine Tovo_GameUI::ShowPassLevelUI() {
  Show(gameUI, false);
  if (myTovo_PlayerInventory) myTovo_PlayerInventory->OnUpdateAmmo();  // the reserves at each pass
  co_await WaitForSeconds{1.0f};
  // The pause before the panel is the same on every level, with or without the interstitial.
  if (currentLevelCount > 2) LevelAds::ShowVideoAd();
  co_await WaitForSeconds{0.2f};
  Show(passLevelUI, true);
  Show(passLevelInfoUI, false);
  Show(levelCompleteUI, false);
  const std::string map = SceneManager::ActiveSceneName();
  if (currentLevelCount == kLastLevel) {
    Show(levelCompleteUI, true);
    ShowKillTexts();
    RecordLevelPassStars(map, currentLevelCount);
  } else if (currentLevelCount >= 1 && currentLevelCount < kLastLevel) {
    Show(passLevelInfoUI, true);
    ShowKillTexts();
    if (passLevelSlider) passLevelSlider->SetValue(Round(static_cast<float>(currentLevelCount) / 9.0f));
    // These thresholds mirror RecordLevelPassStars: level 4 lights the first star only, level 7
    // both. Change them together.
    Show(star1, currentLevelCount >= 3);
    Show(star2, currentLevelCount >= 6);
    RecordLevelPassStars(map, currentLevelCount);
  }
  LevelAds::ShowBannerAd();
}

void Tovo_GameUI::OnClickClosePassLevelInfoBtn() {
  SoundManager::PlayBtnSound();
  Show(passLevelInfoUI, false);
  Show(passLevelUI, false);
  Show(gameUI, true);
  LevelAds::RemoveBannerAd();
  CanMoveAndShoot();
  // Has to be raised before LoadLevel, which looks up its row by this number.
  ++currentLevelCount;
  if (currentLevelCountText) currentLevelCountText->text = NumberText(currentLevelCount);
  LoadLevel();
  Show(addAmmoPanel, true);
  // Holds the spawn routines LoadLevel has just started at their waits until
  // OnClickCloseAddAmmoPanelBtn sets the clock going again.
  Time::timeScale = 0;
  Show(gameUI, false);
}

Routine Tovo_GameUI::ShowWinUI() {
  const bool rateShare = LevelAds::ShowRateShare();
  Show(winRateBtn, rateShare);
  Show(winShareBtn, rateShare);
  Show(gameUI, false);
  co_await WaitForSeconds{0.8f};
  if (currentLevelCount > 2) LevelAds::ShowVideoAd();
  co_await WaitForSeconds{0.2f};
  Show(winUI, true);
  LevelAds::ShowBannerAd();
}

void Tovo_GameUI::OnPlayerDie() {
  MyData::isPlayerDie = true;
  CanNotMoveAndShoot();
  // Ends the beeping but leaves lowHealthUI on screen; a revival hides it in RevivePlayer.
  StopCoroutine("ShowLowHealthUI");
  LeaveZoomViewWithoutSniperGun(true);
  // RevivePlayer sets this flag, so the countdown is offered until one revival has been used.
  if (hasShowContinueVideo)
    PlayerDie();
  else
    StartContinueFlow();
}

// The single way into game over, shared by OnPlayerDie, an unused or unavailable continue and
// ContinueFailed.
void Tovo_GameUI::PlayerDie() {
  PlayerPrefs::Batch saves;                                            // the guns' reserves at game over, written once
  if (myTovo_PlayerInventory) myTovo_PlayerInventory->OnUpdateAmmo();  // and at game over
  StartCoroutine(ShowGameOverUI(), "ShowGameOverUI");
  OnGameOver.Raise();
}

Routine Tovo_GameUI::ShowGameOverUI() {
  Show(gameOverShareBtn, LevelAds::ShowRateShare());
  co_await WaitForSeconds{0.2f};
  // The head-up display goes with it: its pause button would open the pause panel over game over.
  Show(gameUI, false);
  Show(gameOverUI, true);
  if (currentLevelCount > 2) LevelAds::ShowVideoAd();
  LevelAds::ShowBannerAd();
  if (myIconAD) myIconAD->ShowMyIconAD();
}

void Tovo_GameUI::OnClickCloseAddAmmoPanelBtn() {
  SoundManager::PlayBtnSound();
  Show(addAmmoPanel, false);
  Show(gameUI, true);
  Time::timeScale = 1;
  LevelAds::ReportSkippedRewardedVideo();
}

void Tovo_GameUI::OnLookValueChanged(float value) {
  // The slider's own value wins; the argument counts only when no slider is set. The text, the
  // saved setting and the look control all get the same shortened number.
  const float v = Mathf::Truncate2(lookSlider ? lookSlider->value() : value);
  if (lookValueText) lookValueText->text = NumberText(v);
  WriteThrough(SavedKeys::LookSensitivity, MyData::LookSensitivity, v);
  ApplyLookSensitivity(LookSensitivityControl.get());
}

void Tovo_GameUI::OnSmoothValueChanged(float value) {
  const float v = Mathf::Truncate2(smoothSlider ? smoothSlider->value() : value);
  if (smoothValueText) smoothValueText->text = NumberText(v);
  WriteThrough(SavedKeys::LookSmooth, MyData::LookSmooth, v);
  // Without a touch look component the value is still stored, just not applied.
  if (PlayerTouchSmooth) PlayerTouchSmooth->smoothWeight = v;
}
