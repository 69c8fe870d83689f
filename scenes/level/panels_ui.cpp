#include "scenes/level/panels_ui.h"

#include <string>

#include "game/level/device_hint.h"
#include "game/level/look_sensitivity.h"
#include "game/level/tovo_game_ui.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "scenes/level/key_hint_ui.h"
#include "scenes/level/level_panel_keys.h"
#include "scenes/level/weapon_camera_view.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;

namespace {
using scene_widgets::Widget;

Text* MakeText(const std::string& name, Transform* parent, const std::string& text, Vector2 position,
               int fontSize = 24) {
  auto* t = Widget(name, parent, {600, 50}, position)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

using scene_widgets::AnchorTo;
using scene_widgets::MakePanel;

// `key` names the label in the localization table.
Button* MakeButton(const std::string& name, Transform* parent, const std::string& key, Vector2 position,
                   Vector2 size = {220, 70}, ui_style::Role role = ui_style::Role::Primary) {
  GameObject* go = Widget(name, parent, size, position);
  auto* b = go->AddComponent<Button>();
  Text* label = MakeText("label", go->transform(), "", {0, 0}, 22);
  label->GetComponent<RectTransform>()->sizeDelta = {size.x - 10, size.y - 4};
  if (!key.empty()) scene_widgets::Localize(label, key);
  return ui_style::DressButton(b, role);
}

const Color kDim = ui_style::kBackdrop;
}  // namespace

void BuildLevelPanelsUI(Tovo_GameUI& ui, Transform* root) {
  ui.lowHealthSound = AudioSynth::LowHealthBeep();
  ui.zoomButtonSound = AudioSynth::Click();

  // Head-up display buttons; the zoom button shows only while the sniper gun is drawn.
  if (ui.gameUI) {
    Transform* hud = ui.gameUI->transform();
    // Pause in the top-right corner; the gun buttons in a block at the bottom-right, the "+ Ammo"
    // button (the offer's) above Reload and Zoom above Next gun.
    ui.pauseBtn = MakeButton("pauseBtn", hud, "", {-60, -60}, {80, 80}, ui_style::Role::Quiet);
    AnchorTo(ui.pauseBtn->gameObject(), {1, 1});
    ui_style::IconOnly(ui.pauseBtn.get(), "pause", 44);
    ui.nextWeaponBtn = MakeButton("nextWeaponBtn", hud, "Game.NextGun", {-100, 100}, {160, 70});
    AnchorTo(ui.nextWeaponBtn->gameObject(), {1, 0});
    ui_style::AddIcon(ui.nextWeaponBtn.get(), "next", 24);
    ui.reloadBtn = MakeButton("reloadBtn", hud, "Game.Reload", {-280, 100}, {160, 70});
    AnchorTo(ui.reloadBtn->gameObject(), {1, 0});
    ui_style::AddIcon(ui.reloadBtn.get(), "reload", 24);
    ui.zoomBtn = MakeButton("zoomBtn", hud, "Game.Zoom", {-100, 190}, {160, 70});
    AnchorTo(ui.zoomBtn->gameObject(), {1, 0});
    ui_style::AddIcon(ui.zoomBtn.get(), "zoom", 24);
    ui.zoomBtn->gameObject()->SetActive(false);
    // Each button names its key (or gamepad button) on the desktop.
    AddKeyHint(ui.pauseBtn.get(), KeyAction::Pause, "Start");
    AddKeyHint(ui.nextWeaponBtn.get(), KeyAction::NextWeapon, "Y");
    AddKeyHint(ui.reloadBtn.get(), KeyAction::Reload, "X");
    AddKeyHint(ui.zoomBtn.get(), KeyAction::Zoom, "LT");
    // Under the pause button: the captured mouse looks and fires, so Alt is the way to these buttons.
    GameObject* pointer = Widget("pointerHint", hud, {300, 24}, {-160, -120});
    AnchorTo(pointer, {1, 1});
    auto* words = pointer->AddComponent<DeviceHint>();
    words->caption = PointerHintCaption;
    words->text = pointer->AddComponent<Text>();
    words->text->fontSize = 15;
    words->text->alignment = TextAnchor::MiddleRight;
    words->text->color = Color{1, 0.9f, 0.45f, 1};
    words->text->raycastTarget = false;
  }

  // Zoom view: the slider sets the field of view, quit and shoot leave it.
  GameObject* zoom = MakePanel("zoomUI", root, Color{0, 0, 0, 0});
  zoom->GetComponent<Image>()->raycastTarget = false;
  ui.zoomUI = zoom;
  // The scope's reticle over the narrowed view.
  auto* reticle = Widget("crosshair", zoom->transform(), {220, 220}, {0, 0})->AddComponent<Image>();
  reticle->sprite = "icon/reticle";
  reticle->color = Color{0.05f, 0.05f, 0.05f, 0.9f};
  reticle->raycastTarget = false;
  GameObject* sliderGo = Widget("zoomSlider", zoom->transform(), {300, 24}, {190, 0});
  AnchorTo(sliderGo, {0, 0.5f});
  ui_style::DressFace(sliderGo->AddComponent<Image>(), ui_style::kTrack);
  ui.zoomSlider = sliderGo->AddComponent<Slider>();
  ui.zoomSlider->SetValueWithoutNotify(0.5f);
  // Back where pause sits, Fire where Next gun sits: the corners the thumbs already know.
  Button* quitZoom =
      MakeButton("quitZoomBtn", zoom->transform(), "Game.Back", {-100, -60}, {160, 70}, ui_style::Role::Quiet);
  AnchorTo(quitZoom->gameObject(), {1, 1});
  ui.quitZoomBtn = quitZoom;
  AddKeyHint(quitZoom, KeyAction::Zoom, "LT");
  auto* keys = root->gameObject()->AddComponent<LevelPanelKeys>();
  keys->ui = &ui;
  keys->quitZoomBtn = quitZoom->gameObject();
  ui.zoomShootBtn =
      MakeButton("zoomShootBtn", zoom->transform(), "Game.Fire", {-100, 110}, {160, 90}, ui_style::Role::Reward);
  AnchorTo(ui.zoomShootBtn->gameObject(), {1, 0});

  // The player's camera is the main one; the held gun is drawn by a second camera beside it.
  if (ui.Player) {
    if (auto* main = ui.Player->GetComponentInChildren<Camera>()) {
      ui.myMainCamera = main;
      GameObject* weaponCam = GameObject::Create("myWeaponCamera", main->transform());
      ui.myWeaponCamera = weaponCam->AddComponent<Camera>();
      weaponCam->AddComponent<WeaponCameraView>()->heldGuns = main->transform();
    }
    if (!ui.Player->GetComponent<LookSensitivityOnStart>()) ui.Player->AddComponent<LookSensitivityOnStart>();
  }

  // Continue panel: the countdown and the video button.
  GameObject* cont = MakePanel("continueUI", root, kDim);
  ui.continueUI = cont;
  Transform* contContent = ui_style::CardContent(cont, {840, 600});
  ui_style::DressTitle(scene_widgets::Localize(MakeText("title", contContent, "", {0, 270}, 40), "Game.Continue"));
  ui.timeCountText_ContinueUI = MakeText("timeCountText_ContinueUI", contContent, "5", {0, 60}, 72);
  ui.timeCountText_ContinueUI->color = ui_style::kAccent;
  ui.continueBtn =
      MakeButton("continueBtn", contContent, "Home.WatchVideo", {0, -150}, {300, 80}, ui_style::Role::Reward);
  ui_style::AddIcon(ui.continueBtn.get(), "video", 38);

  // The win panel's way home is the back-home handler.
  if (ui.winUI)
    ui.winHomeBtn = MakeButton("winHomeBtn", ui_style::ContentOf(ui.winUI.get()), "Game.Home", {0, -150}, {220, 70},
                               ui_style::Role::Go);
}
