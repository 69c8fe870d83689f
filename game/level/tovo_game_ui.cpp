/*
 * Sets up the level controller, wires its widgets and refreshes the head-up display each frame.
 * Awake claims the shared Instance, loads the saved look settings and collects the crate nodes;
 * Start then connects the buttons, begins the weapon offer and loads level 1. Event subscriptions
 * live from OnEnable to OnDisable, and OnDestroy hands the spawned objects back. The button
 * handlers themselves are members that BtnListen only points to.
 */
#include "game/level/tovo_game_ui.h"

#include "game/level/number_text.h"
#include "game/state/enum_names.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/state_flow.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/listen.h"
#include "platform/engine/ui/slider.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_event_handler.h"

using namespace bb;

void Tovo_GameUI::Awake() {
  // The first controller keeps the place; a second one does not replace it.
  if (!Instance) Instance = this;
  hasWeaponList.clear();
  ResetLevelSceneState();
  if (lookSlider) lookSlider->SetValueWithoutNotify(MyData::LookSensitivity);
  if (smoothSlider) smoothSlider->SetValueWithoutNotify(MyData::LookSmooth);
  // The sliders were set without notifying and their listeners are only attached in Start, so both
  // handlers are called by hand here. The value is read back from the slider, or taken from the
  // saved setting when the scene has no slider.
  OnLookValueChanged(lookSlider ? lookSlider->value() : MyData::LookSensitivity);
  OnSmoothValueChanged(smoothSlider ? smoothSlider->value() : MyData::LookSmooth);
  newCrateNodes.clear();
  // Tagged objects without a NewCrateNode are passed over, so the list may be shorter than the
  // number of tagged objects.
  for (GameObject* go : GameObject::FindGameObjectsWithTag("CrateRespawnPoint"))
    if (auto* node = go->GetComponent<NewCrateNode>()) newCrateNodes.emplace_back(node);
}

// Both subscriptions capture this controller, so each needs its removal in OnDisable; otherwise an
// event could call into a controller that is disabled or gone.
void Tovo_GameUI::OnEnable() {
  playerDiedToken_ = PlayerDamageHandler::PlayerDied.Add([this] { OnPlayerDie(); });
  rewardedClosed_ = LevelAds::SubscribeRewardedClosed([this] { OnRewardedClosed(); });
}

void Tovo_GameUI::OnDisable() {
  PlayerDamageHandler::PlayerDied.Remove(playerDiedToken_);
  playerDiedToken_ = 0;
  rewardedClosed_.Remove();
}

void Tovo_GameUI::OnDestroy() {
  // The crates and skeletons live under the persistent pool: however the scene
  // ends (not only through the exit buttons), they go back to it.
  RecycleObjs();
  // Cleared only by its holder, so destroying a second controller leaves the first one registered.
  if (Instance.get() == this) Instance.reset();
}

void Tovo_GameUI::Start() {
  BtnListen();
  StartWeaponOffer();
  // Levels count from 1, as in the level table.
  currentLevelCount = 1;
  if (currentLevelCountText) currentLevelCountText->text = NumberText(currentLevelCount);
  const std::string map = SceneManager::ActiveSceneName();
  GameData::isThirdMap = map == "Center";
  // A level scene started without the home screen (a direct start, a test)
  // still knows which map it is; the continue's repositioning depends on it.
  for (MyData::MyMap m : {MyData::MyMap::MazeWall, MyData::MyMap::Bridge, MyData::MyMap::Center})
    if (EnumName(m) == map) MyData::CurrentSelectedMap = m;
  // Comes last, when the level number and the map are already set.
  LoadLevel();
}

void Tovo_GameUI::Update() {
  // Stands before the player check, so it runs even when no player event handler is assigned.
  LeaveZoomViewWithoutSniperGun(false);
  if (!myPlayerEvent) return;
  if (hasAmmoCountText) {
    // An index of 0 or below is shown as no gun in hand, without asking for its ammunition.
    if (myPlayerEvent->CurrentWeaponIndex() <= 0)
      hasAmmoCountText->text = "0/0";
    else
      hasAmmoCountText->text = NumberText(myPlayerEvent->CurrentWeaponAmmoCount()) + "/" +
                               NumberText(myPlayerEvent->CurrentWeaponClipCount());
  }
  float health = myPlayerEvent->Health();
  if (hasHealthCountText) hasHealthCountText->text = NumberText(health) + "%";
  // The label shows the health as it is, while the bar gets a fraction cut to two decimals: 87.5
  // reads "87.5%" and sets the bar to 0.87.
  if (healthSlider) healthSlider->SetValue(Round(health / 100.0f));
}

// Every widget of the controller is wired here. First the buttons the controller registers, in
// their order; then the handlers the scene binds its sliders and zoom-view buttons to.
void Tovo_GameUI::BtnListen() {
  struct Row {
    Ref<Button> button;
    void (Tovo_GameUI::*handler)();
  };
  // Pairs each button with a member function, so a new button needs only one more row. The win and
  // game-over share buttons use the same handler.
  const Row rows[] = {
      {pauseBtn, &Tovo_GameUI::OnClickGameUIPauseBtn},
      {nextWeaponBtn, &Tovo_GameUI::OnClickGameUINextWeaponBtn},
      {reloadBtn, &Tovo_GameUI::OnClickGameUIReloadBtn},
      {zoomBtn, &Tovo_GameUI::OnClickGameUIZoomBtn},
      {continueBtn, &Tovo_GameUI::OnClickGameUIContinueVideoBtn},
      {CloseChooseWeaponBtn, &Tovo_GameUI::OnClickChooseWeaponUICloseBtn},
      {chooseWeaponABtn, &Tovo_GameUI::OnClickChooseWeaponUIWeaponABtn},
      {chooseWeaponBBtn, &Tovo_GameUI::OnClickChooseWeaponUIWeaponBBtn},
      {chooseWeaponCBtn, &Tovo_GameUI::OnClickChooseWeaponUIWeaponCBtn},
      {chooseBulletABtn, &Tovo_GameUI::OnClickChooseWeaponUIBulletABtn},
      {chooseBulletBBtn, &Tovo_GameUI::OnClickChooseWeaponUIBulletBBtn},
      {chooseBulletCBtn, &Tovo_GameUI::OnClickChooseWeaponUIBulletCBtn},
      {addBulletBtn, &Tovo_GameUI::OnClickAddBulletBtn},
      {closeAddAmmoPanelBtn, &Tovo_GameUI::OnClickCloseAddAmmoPanelBtn},
      {pauseExitBtn, &Tovo_GameUI::OnClickPauseUIExitBtn},
      {pauseResumeBtn, &Tovo_GameUI::OnClickPauseUIResumeBtn},
      {closePassLevelInfoBtn, &Tovo_GameUI::OnClickClosePassLevelInfoBtn},
      {videoAdd3XBulletBtn, &Tovo_GameUI::OnClickVideoAdd3XBulletBtn},
      {backHomeBtn, &Tovo_GameUI::OnClickBackHomeBtn},
      {freeAddHealthBtn, &Tovo_GameUI::OnClickFreeAddHealthBtn},
      {videoAddHealthBtn, &Tovo_GameUI::OnClickVideoAddHealthBtn},
      {gameOverExitBtn, &Tovo_GameUI::OnClickGameOverUIExitBtn},
      {gameOverShareBtn, &Tovo_GameUI::OnClickGameOverUIShareBtn},
      {winRateBtn, &Tovo_GameUI::OnClickWinUIRateBtn},
      {winShareBtn, &Tovo_GameUI::OnClickGameOverUIShareBtn},
  };
  for (const Row& r : rows) OnClick(r.button.get(), this, r.handler);

  OnValueChanged(lookSlider.get(), this, &Tovo_GameUI::OnLookValueChanged);
  OnValueChanged(smoothSlider.get(), this, &Tovo_GameUI::OnSmoothValueChanged);
  // The handler takes no argument, so this lambda drops the slider's new value.
  OnValueChanged(zoomSlider.get(), this, [](Tovo_GameUI& ui, float) { ui.OnClickZoomUIChangeZoomView(); });
  OnClick(quitZoomBtn.get(), this, &Tovo_GameUI::OnClickZoomUQuitZoomBtn);
  // The win panel's way home runs the same handler as backHomeBtn.
  OnClick(winHomeBtn.get(), this, &Tovo_GameUI::OnClickBackHomeBtn);
  // Fire: the sniper shoots through the scope first, then the handler leaves the view (and reloads an
  // emptied magazine).
  OnClick(zoomShootBtn.get(), this, [](Tovo_GameUI& ui) {
    ui.FireThroughScope();
    ui.OnClickZoomUIShootBtn();
  });
}

// Switches both touch areas on as a pair, undoing CanNotMoveAndShoot; an area the scene lacks is
// skipped.
void Tovo_GameUI::CanMoveAndShoot() {
  if (MoveCollider) MoveCollider->SetActive(true);
  if (ShootCollider) ShootCollider->SetActive(true);
}

void Tovo_GameUI::CanNotMoveAndShoot() {
  if (MoveCollider) MoveCollider->SetActive(false);
  if (ShootCollider) ShootCollider->SetActive(false);
}

// Cuts off after two decimals instead of rounding to the nearest: 0.999 gives 0.99, so the health
// bar is not full at 99.9.
float Tovo_GameUI::Round(float v) { return Mathf::Truncate2(v); }
