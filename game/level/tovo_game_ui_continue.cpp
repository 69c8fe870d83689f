// The continue after a death: a countdown panel with a video button, once
// per level scene; the video's reward revives the player, anything else ends
// in PlayerDie.
#include "game/combat/player_born.h"
#include "game/level/level_ads.h"
#include "game/level/level_table.h"
#include "game/level/number_text.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/ui/graphic.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_event_handler.h"

using namespace bb;

// Runs from the player's death to either a revival or game over. OnPlayerDie enters here, and
// ShowContinueGameUI then counts down while the video button or the reward may set continueGame.
// The countdown reads that flag once, at its end, so a click hides the panel without stopping the
// routine. RevivePlayer undoes the death state, while ContinueFailed ends the game half a second
// later unless isPlayerReborn is set.
void Tovo_GameUI::StartContinueFlow() { StartCoroutine(ShowContinueGameUI(), "ShowContinueGameUI"); }

Routine Tovo_GameUI::ShowContinueGameUI() {
  if (!LevelAds::HasRewardedAd() || hasShowContinueVideo) {
    PlayerDie();
    co_return;
  }
  Show(gameUI, false);
  co_await WaitForSeconds{0.8f};
  // With videoUIShowSeconds at 5 the text opens at 5 and falls to 0 over five waits. A sixth wait
  // holds the 0, so continueGame is read 6 s after the panel opens.
  currentSeconds = videoUIShowSeconds;
  Show(continueUI, true);
  if (timeCountText_ContinueUI) timeCountText_ContinueUI->text = NumberText(currentSeconds);
  // One step a second down to 0, then one more before the panel closes.
  for (int step = 0; step <= videoUIShowSeconds; ++step) {
    co_await WaitForSeconds{1.0f};
    if (step < videoUIShowSeconds) {
      --currentSeconds;
      if (timeCountText_ContinueUI) timeCountText_ContinueUI->text = NumberText(currentSeconds);
    }
  }
  Show(continueUI, false);
  if (!continueGame) {
    PlayerDie();
    LevelAds::ReportSkippedRewardedVideo();
  }
}

void Tovo_GameUI::OnClickGameUIContinueVideoBtn() {
  SoundManager::PlayBtnSound();
  Show(continueUI, false);
  // When no ad starts, the flag stays false and the countdown, still running behind the hidden
  // panel, ends in PlayerDie.
  if (LevelAds::ShowRewardedAdFor(GameData::AdPlacement::RwdContinueGame)) continueGame = true;
}

Routine Tovo_GameUI::ContinueFailed() {
  co_await WaitForSeconds{0.5f};
  if (!MyData::isPlayerReborn) PlayerDie();
}

void Tovo_GameUI::RevivePlayer() {
  continueGame = true;
  // Sends the next death in this scene straight from OnPlayerDie to PlayerDie.
  hasShowContinueVideo = true;
  Show(continueUI, false);
  Show(gameUI, true);
  CanMoveAndShoot();
  if (myDamageHandler) {
    myDamageHandler->SetHealth(myDamageHandler->maxHealth);
  }
  if (myPlayerEvent) myPlayerEvent->StopDeath();
  MyData::isPlayerReborn = true;
  // Until this is cleared, the low-health warning and the add-health panel both return early.
  MyData::isPlayerDie = false;
  if (myPlayerEvent) myPlayerEvent->SetAllowGameplayInput(true);
  if (myTovo_PlayerInventory) myTovo_PlayerInventory->OnPlayerReborn();
  StopCoroutine("ShowLowHealthUI");
  Show(lowHealthUI, false);
  if (myPlayerEvent) myPlayerEvent->NextWeapon();
  if (MyData::CurrentSelectedMap == MyData::MyMap::Bridge && Player)
    if (auto* born = Player->GetComponent<PlayerBornPos>()) born->OnResetPlayerPos();
}
