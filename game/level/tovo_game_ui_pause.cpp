// Head-up display buttons (next weapon, reload, pause) and the pause panel.
#include "game/level/level_ads.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/ui/slider.h"
#include "platform/fps/player_event_handler.h"

using namespace bb;

void Tovo_GameUI::OnClickGameUINextWeaponBtn() {
  SoundManager::PlayBtnSound();
  if (myPlayerEvent) myPlayerEvent->NextWeapon();
}

void Tovo_GameUI::OnClickGameUIReloadBtn() {
  SoundManager::PlayBtnSound();
  if (myPlayerEvent) myPlayerEvent->StartReload();
}

void Tovo_GameUI::OnClickGameUIPauseBtn() { StartCoroutine(ShowPauseUI(), "ShowPauseUI"); }

Routine Tovo_GameUI::ShowPauseUI() {
  SoundManager::PlayBtnSound();
  Show(gameUI, false);
  LevelAds::ShowInterstitialAd();
  co_await WaitForSeconds{0.3f};
  Show(pauseUI, true);
  // The clock stops only after the wait: WaitForSeconds counts game time, so with the scale
  // already at 0 the coroutine would never get past it.
  Time::timeScale = 0;
  LevelAds::ShowBannerAd();
}

void Tovo_GameUI::OnClickPauseUIResumeBtn() {
  SoundManager::PlayBtnSound();
  // Undoes what ShowPauseUI did. PausingPanelOpen counts pauseUI while it is active, so hiding the
  // panel also lets ResumeTimeUnlessPaused work again.
  Time::timeScale = 1;
  Show(pauseUI, false);
  Show(gameUI, true);
  LevelAds::HideBannerAd();
}

void Tovo_GameUI::OnClickPauseUIExitBtn() {
  SoundManager::PlayBtnSound();
  // The time scale is global and would otherwise still be 0 in the Home scene, where whatever
  // counts game time would stand still.
  Time::timeScale = 1;
  LevelAds::RequestBannerAgain();
  RecycleObjs();
  SceneManager::LoadScene("Home");
  // The controller's parent holds the whole level interface.
  if (Transform* parent = transform()->parent())
    Destroy(parent->gameObject());
  else
    Destroy(gameObject());
}

// The slider's click forms do what its change handlers do.
void Tovo_GameUI::OnClickPauseUIChangeLookValue() {
  // Leaving the zoom view also calls this: zooming overwrote MyData::LookSensitivity, while the
  // slider still holds the setting to go back to.
  OnLookValueChanged(lookSlider ? lookSlider->value() : MyData::LookSensitivity);
}

void Tovo_GameUI::OnClickPauseUIChangeSmoothValue() {
  OnSmoothValueChanged(smoothSlider ? smoothSlider->value() : MyData::LookSmooth);
}
