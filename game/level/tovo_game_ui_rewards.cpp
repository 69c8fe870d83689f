// Rewarded videos of the level: the triple-ammunition and full-health
// buttons, the check a second after a video closes, and each placement's reward.
#include "game/level/level_ads.h"
#include "game/level/panel_show.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "game/util/sound_manager.h"
#include "platform/engine/io/localization.h"

using namespace bb;
using PanelShow::Show;
using Placement = GameData::AdPlacement;

Routine Tovo_GameUI::ShowVideoNotReadyTips() { return StartShowTips(Localization::Get("Game.Video")); }

namespace {
// Runs under the tips' routine name, so a newer tip takes the panel over.
void StartVideoNotReadyTips(Tovo_GameUI& ui) {
  ui.StopCoroutine("StartShowTips");
  ui.StartCoroutine(ui.ShowVideoNotReadyTips(), "StartShowTips");
}
}  // namespace

void Tovo_GameUI::OnClickVideoAdd3XBulletBtn() {
  SoundManager::PlayBtnSound();
  Time::timeScale = 1;
  if (!LevelAds::HasRewardedAd()) {
    StartVideoNotReadyTips(*this);
    return;
  }
  GameData::CurrentRwdPlacement = Placement::RwdRandomGet3XBullet;
  LevelAds::ShowRewardedAd();
}

void Tovo_GameUI::OnClickVideoAddHealthBtn() {
  SoundManager::PlayBtnSound();
  if (!LevelAds::HasRewardedAd()) {
    StartVideoNotReadyTips(*this);
    return;
  }
  GameData::CurrentRwdPlacement = Placement::RwdAddFullHealth;
  LevelAds::ShowRewardedAd();
}

void Tovo_GameUI::OnRewardedClosed() {
  Time::timeScale = 1;
  StartCoroutine(StartCheckingRewards(), "StartCheckingRewards");
}

Routine Tovo_GameUI::StartCheckingRewards() {
  co_await WaitForSeconds{1.0f};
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
      break;
    case Placement::RwdAddFullHealth:
      Show(addHealthUI, false);
      StartCoroutine(AddHealth(100), "AddHealth");
      Time::timeScale = 1;
      break;
    case Placement::RwdContinueGame: RevivePlayer(); break;
    default: break;
  }
}
