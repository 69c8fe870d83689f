// The sniper zoom view: the main camera's field of view follows the zoom
// slider and the look turns slower the further it zooms.
#include "game/level/look_sensitivity.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/show.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/slider.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/player_input.h"
#include "platform/fps/touch_look.h"
#include "platform/fps/weapon_handler.h"

using namespace bb;

namespace {
constexpr float kNormalFieldOfView = 60;
}  // namespace

void Tovo_GameUI::OnClickGameUIZoomBtn() {
  SoundManager::PlaySound(zoomButtonSound);
  if (!MyData::isSniperGunNow_b) return;
  Show(gameUI, false);
  if (myWeaponCamera) myWeaponCamera->SetEnabled(false);
  Show(zoomUI, true);
  OnClickZoomUIChangeZoomView();
}

void Tovo_GameUI::OnClickZoomUIChangeZoomView() {
  const float z = zoomSlider ? zoomSlider->value() : 0;
  if (myMainCamera) myMainCamera->fieldOfView = kNormalFieldOfView - 40 * Mathf::Truncate2(z);
  // Not saved: leaving the zoom view restores the slider's setting.
  MyData::LookSensitivity = 1 - 0.95f * z;
  ApplyLookSensitivity(LookSensitivityControl.get());
}

void Tovo_GameUI::OnClickZoomUQuitZoomBtn() {
  SoundManager::PlaySound(zoomButtonSound);
  if (myMainCamera) myMainCamera->fieldOfView = kNormalFieldOfView;
  Show(zoomUI, false);
  if (myWeaponCamera) myWeaponCamera->SetEnabled(true);
  Show(gameUI, true);
  OnClickPauseUIChangeLookValue();
}

void Tovo_GameUI::OnClickZoomUIShootBtn() {
  OnClickZoomUQuitZoomBtn();
  if (myPlayerEvent && myPlayerEvent->CurrentWeaponAmmoCount() == 0 && myPlayerEvent->CurrentWeaponClipCount() > 0)
    myPlayerEvent->StartReload();
}

void Tovo_GameUI::FireThroughScope() {
  if (!Player) return;
  auto* weapons = Player->GetComponent<WeaponHandler>();
  auto* input = Player->GetComponent<PlayerInput>();
  // Not while dead, paused or with the shoot area off.
  if (weapons && (!input || input->CanShoot())) weapons->TryFire();
}

// The zoom view belongs to the drawn sniper gun: another gun drawn (a key press on a desktop) or the
// player's death leaves it, or a revival would show the display over a narrowed view without a gun.
void Tovo_GameUI::LeaveZoomViewWithoutSniperGun(bool playerDied) {
  if (!zoomUI || !zoomUI->activeSelf()) return;
  if (MyData::isSniperGunNow_b && !playerDied) return;
  OnClickZoomUQuitZoomBtn();
}
