// Rewarded videos of the level: the triple-ammunition and full-health
// buttons, the check a second after a video closes, and each placement's reward.
#include "game/level/level_ads.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/io/localization.h"

using namespace bb;
using Placement = GameData::AdPlacement;

Routine Tovo_GameUI::ShowVideoNotReadyTips() { return StartShowTips(Localization::Get("Game.Video")); }

namespace {
// Runs under the tips' routine name, so a newer tip takes the panel over.
void StartVideoNotReadyTips(Tovo_GameUI& ui) {
  ui.StopCoroutine("StartShowTips");
  ui.StartCoroutine(ui.ShowVideoNotReadyTips(), "StartShowTips");
}
}  // namespace

// Both panels pause the game; time comes back with the reward that closes them
// or with their close button, never while the panel is still up.
void Tovo_GameUI::OnClickVideoAdd3XBulletBtn() {
  SoundManager::PlayBtnSound();
  if (!LevelAds::ShowRewardedAdFor(Placement::RwdRandomGet3XBullet)) StartVideoNotReadyTips(*this);
}

void Tovo_GameUI::OnClickVideoAddHealthBtn() {
  SoundManager::PlayBtnSound();
  if (!LevelAds::ShowRewardedAdFor(Placement::RwdAddFullHealth)) StartVideoNotReadyTips(*this);
}

bool Tovo_GameUI::PausingPanelOpen() const {
  for (const Ref<GameObject>* panel : {&chooseWeaponUI, &addAmmoPanel, &addHealthUI, &pauseUI, &continueUI})
    if (*panel && (*panel)->activeSelf()) return true;
  return LevelAds::QuitDialogOpen();
}

void Tovo_GameUI::ResumeTimeUnlessPaused() {
  if (!PausingPanelOpen()) Time::timeScale = 1;
}

void Tovo_GameUI::OnRewardedClosed() {
  ResumeTimeUnlessPaused();
  StartCoroutine(StartCheckingRewards(), "StartCheckingRewards");
}

// Real time: a video watched from a pausing panel is checked while the panel
// still holds the game at a standstill.
Routine Tovo_GameUI::StartCheckingRewards() {
  co_await WaitForSecondsRealtime{1.0f};
  if (LevelAds::ShouldGetRewards())
    OnSuccessRewarded();
  else if (GameData::CurrentRwdPlacement == Placement::RwdContinueGame)
    StartCoroutine(ContinueFailed(), "ContinueFailed");
}

void Tovo_GameUI::OnSuccessRewarded() {
  LevelAds::ReportCompletedRewardedVideo();
  Debug::Log("has reward");
  switch (GameData::CurrentRwdPlacement) {
    case Placement::RwdGetWeaponA: RwdGetWeaponA(); break;
    case Placement::RwdGetWeaponB: RwdGetWeaponB(); break;
    case Placement::RwdGetWeaponC: RwdGetWeaponC(); break;
    case Placement::RwdGetBulletA: RwdGetBulletA(); break;
    case Placement::RwdGetBulletB: RwdGetBulletB(); break;
    case Placement::RwdGetBulletC: RwdGetBulletC(); break;
    case Placement::RwdRandomGet3XBullet:
      GameData::shouldGet3XBullet = true;
      if (myTovo_PlayerInventory) myTovo_PlayerInventory->RandomGetBullet();
      Show(addAmmoPanel, false);
      Show(gameUI, true);
      ResumeTimeUnlessPaused();
      break;
    case Placement::RwdAddFullHealth:
      Show(addHealthUI, false);
      StartCoroutine(AddHealth(100), "AddHealth");
      ResumeTimeUnlessPaused();
      break;
    case Placement::RwdContinueGame: RevivePlayer(); break;
    default: break;
  }
}
