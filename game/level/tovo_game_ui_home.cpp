// Rate, share, and the ways home from the pause, game-over and level-complete panels.
#include "game/level/level_ads.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "game/state/saved_keys.h"
#include "game/state/state_flow.h"
#include "game/util/sound_manager.h"

using namespace bb;

// Handles the rate, share and exit buttons; going home returns the level's crates and skeletons to
// the pool before the Home scene loads.
void Tovo_GameUI::OnClickWinUIRateBtn() {
  SoundManager::PlayBtnSound();
  WriteThrough(SavedKeys::hasClickRateBtn_3_5, MyData::hasClickRateBtn_3_5, 1);
  LevelAds::OpenStorePage();
}

void Tovo_GameUI::OnClickGameOverUIShareBtn() { LevelAds::ShareGame(); }

// Game over leaves through the pause panel's exit handler, so a change there alters both.
void Tovo_GameUI::OnClickGameOverUIExitBtn() { OnClickPauseUIExitBtn(); }

void Tovo_GameUI::OnClickBackHomeBtn() {
  SoundManager::PlayBtnSound();
  RecycleObjs();
  SceneManager::LoadScene("Home");
}
