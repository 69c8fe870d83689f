#include "scenes/level/level_ui.h"

#include <string>

#include "game/ads/my_icon_ad.h"
#include "game/level/tovo_game_ui.h"
#include "game/publisher/tovo_social_share.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/fps/player_input.h"
#include "platform/fps/touch_area.h"
#include "scenes/level/controls_ui.h"
#include "scenes/level/feedback_ui.h"
#include "scenes/level/level_panel_keys.h"
#include "scenes/level/offer_ui.h"
#include "scenes/level/panels_ui.h"
#include "scenes/level/screenshot_ui.h"
#include "scenes/options_ui.h"
#include "scenes/promo/promo_templates.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;

namespace {
using scene_widgets::Widget;

Text* MakeText(const std::string& name, Transform* parent, const std::string& text, Vector2 position,
               int fontSize = 24) {
  GameObject* go = Widget(name, parent, {300, 50}, position);
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

// A text in the player's language: `key` names it in the localization table.
Text* MakeTitle(const std::string& name, Transform* parent, const std::string& key, Vector2 position,
                int fontSize = 24) {
  Text* t = MakeText(name, parent, "", position, fontSize);
  t->GetComponent<RectTransform>()->sizeDelta = {800, 60};
  return ui_style::DressTitle(scene_widgets::Localize(t, key));
}

using scene_widgets::AnchorTo;
using scene_widgets::MakePanel;

// `key` names the label in the localization table; `fixed` is a label no language changes ("+30").
Button* MakeButton(const std::string& name, Transform* parent, const std::string& key, Vector2 position,
                   ui_style::Role role = ui_style::Role::Primary, const std::string& fixed = "") {
  GameObject* go = Widget(name, parent, {220, 70}, position);
  auto* b = go->AddComponent<Button>();
  Text* label = MakeText("label", go->transform(), fixed, {0, 0}, 22);
  label->GetComponent<RectTransform>()->sizeDelta = {210, 66};
  if (!key.empty()) scene_widgets::Localize(label, key);
  return ui_style::DressButton(b, role);
}

Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 position, float value) {
  GameObject* go = Widget(name, parent, {300, 24}, position);
  ui_style::DressFace(go->AddComponent<Image>(), ui_style::kTrack);
  auto* s = go->AddComponent<Slider>();
  s->SetValueWithoutNotify(value);
  return s;
}

GameObject* MakeStar(const std::string& name, Transform* parent, Vector2 position) {
  GameObject* go = Widget(name, parent, {60, 60}, position);
  auto* image = go->AddComponent<Image>();
  image->sprite = "star";
  image->color = ui_style::kAccent;
  return go;
}

TouchArea* MakeTouchArea(const std::string& name, Transform* parent, TouchArea::Kind kind, float x,
                         PlayerInput* input) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  auto* area = go->AddComponent<TouchArea>();
  area->kind = kind;
  area->x = x;
  area->width = 0.5f;
  area->target = input;
  return area;
}

const Color kDim = ui_style::kBackdrop;

// A panel over the game: the dimmed backdrop and the card its contents sit on (under `content`,
// which mirrors for right-to-left languages).
struct CardPanel {
  GameObject* panel;
  Transform* content;
};
CardPanel MakeCardPanel(const std::string& name, Transform* parent, Vector2 card = {840, 600}) {
  GameObject* panel = MakePanel(name, parent, kDim, false);
  Transform* content = ui_style::CardContent(panel, card);
  scene_widgets::MirrorForRightToLeft(content->gameObject());
  return {panel, content};
}
}  // namespace

void BuildLevelUI(Tovo_GameUI& ui, PlayerInput* input) {
  GameObject* canvasGo = GameObject::Create("Canvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvasGo->AddComponent<RectTransform>()->Stretch();
  Transform* root = canvasGo->transform();

  // Touch areas under the display: left half moves, right half shoots and turns.
  TouchArea* move = MakeTouchArea("MoveCollider", root, TouchArea::Kind::Move, 0, input);
  TouchArea* shoot = MakeTouchArea("ShootCollider", root, TouchArea::Kind::Shoot, 0.5f, input);
  ui.MoveCollider = move->gameObject();
  ui.ShootCollider = shoot->gameObject();
  if (input) {
    input->moveArea = move;
    input->shootArea = shoot;
  }

  // The low-health glow lies under the display, so the buttons and read-outs keep their colours.
  ui.lowHealthUI = MakePanel("lowHealthUI", root, Color{0.8f, 0, 0, 0.25f}, false);
  ui.lowHealthUI->GetComponent<Image>()->raycastTarget = false;

  HudFeedback* feedback = BuildHudFeedback(root, input ? input->gameObject() : nullptr);

  GameObject* hud = GameObject::Create("gameUI", root);
  hud->AddComponent<RectTransform>()->Stretch();
  ui.gameUI = hud;
  BuildHudCrosshair(*feedback, hud->transform());
  // Each read-out keeps to its screen edge or corner, so narrow and wide windows move them apart
  // instead of pushing them off-screen; the buttons of the same corners are in the panels' builder.
  // The bottom row stays above the 50-point banner strip.
  ui.currentLevelCountText = MakeText("currentLevelCountText", hud->transform(), "1", {0, -40});
  AnchorTo(ui.currentLevelCountText->gameObject(), {0.5f, 1});
  // Left of the pause button, narrow enough to stay clear of the level number on a 4:3 screen.
  ui.hasEnemyCountText = MakeText("hasEnemyCountText", hud->transform(), "0", {-230, -40});
  AnchorTo(ui.hasEnemyCountText->gameObject(), {1, 1});
  ui.hasEnemyCountText->GetComponent<RectTransform>()->sizeDelta = {240, 50};
  ui.enemySlider = MakeSlider("enemySlider", hud->transform(), {-230, -80}, 1);
  AnchorTo(ui.enemySlider->gameObject(), {1, 1});
  ui.enemySlider->GetComponent<RectTransform>()->sizeDelta = {240, 24};
  ui.hasHealthCountText = MakeText("hasHealthCountText", hud->transform(), "100%", {170, 120});
  AnchorTo(ui.hasHealthCountText->gameObject(), {0, 0});
  ui.healthSlider = MakeSlider("healthSlider", hud->transform(), {170, 80}, 1);
  AnchorTo(ui.healthSlider->gameObject(), {0, 0});
  ui.hasAmmoCountText = MakeText("hasAmmoCountText", hud->transform(), "0/0", {-190, 265});
  AnchorTo(ui.hasAmmoCountText->gameObject(), {1, 0});
  // The pictures of what the two lower read-outs count, left of their numbers.
  ui_style::IconAt(ui.hasHealthCountText->transform(), "health", 26, {-62, 0}, ui_style::kHealth);
  ui_style::IconAt(ui.hasAmmoCountText->transform(), "ammo", 28, {-70, 0}, ui_style::kAccent);
  // A small caption over each read-out says what its number counts; the ammunition caption tells the
  // magazine from the reserve in the "30/90" the controller writes. Each belongs to its read-out.
  const Color captionColor = ui_style::kMuted;
  struct Caption {
    Text* readOut;
    const char* key;
  };
  for (const Caption& c :
       {Caption{ui.currentLevelCountText.get(), "Hud.Level"}, Caption{ui.hasEnemyCountText.get(), "Hud.Enemies"},
        Caption{ui.hasHealthCountText.get(), "Hud.Health"}, Caption{ui.hasAmmoCountText.get(), "Hud.Ammo"}}) {
    Text* t = MakeText("caption", c.readOut->transform(), "", {0, 25}, 16);
    t->GetComponent<RectTransform>()->sizeDelta = {c.readOut->GetComponent<RectTransform>()->sizeDelta.x, 22};
    t->color = captionColor;
    scene_widgets::Localize(t, c.key);
    ui_style::DressReadOut(t);
    ui_style::DressReadOut(c.readOut);
  }

  auto [pass, passContent] = MakeCardPanel("passLevelUI", root);
  ui.passLevelUI = pass;
  GameObject* info = MakePanel("passLevelInfoUI", passContent, Color{0, 0, 0, 0}, false);
  ui.passLevelInfoUI = info;
  scene_widgets::MirrorForRightToLeft(info);
  MakeTitle("title", info->transform(), "Game.LevelPassed", {0, 270}, 36);
  ui.passLevelSlider = MakeSlider("passLevelSlider", info->transform(), {0, 120}, 0);
  ui.star1 = MakeStar("star1", info->transform(), {-60, 50});
  ui.star2 = MakeStar("star2", info->transform(), {60, 50});
  ui.killCount1Text = ui_style::DressBody(MakeText("killCount1Text", info->transform(), "0", {0, -30}));
  ui.closePassLevelInfoBtn =
      MakeButton("closePassLevelInfoBtn", info->transform(), "Game.NextLevel", {0, -150}, ui_style::Role::Go);
  GameObject* complete = MakePanel("levelCompleteUI", passContent, Color{0, 0, 0, 0}, false);
  ui.levelCompleteUI = complete;
  MakeTitle("title", complete->transform(), "Game.MapComplete", {0, 270}, 36);
  ui.killCount2Text = ui_style::DressBody(MakeText("killCount2Text", complete->transform(), "0", {0, 0}));
  // A bare number on the pass panels says nothing: name what it counts.
  for (Text* count : {ui.killCount1Text.get(), ui.killCount2Text.get()}) {
    Text* t = MakeText("caption", count->transform(), "", {0, 30}, 18);
    t->GetComponent<RectTransform>()->sizeDelta = {360, 24};
    t->color = captionColor;
    scene_widgets::Localize(t, "Game.Kills");
  }
  ui.backHomeBtn = MakeButton("backHomeBtn", complete->transform(), "Game.Home", {0, -150});

  auto [win, winContent] = MakeCardPanel("winUI", root);
  ui.winUI = win;
  MakeTitle("title", winContent, "Game.YouWin", {0, 270}, 40);
  // Home (added with the panels) goes under these, still clear of the banner on a wide screen.
  ui.winRateBtn = MakeButton("winRateBtn", winContent, "Home.Rate", {-130, -60});
  ui.winShareBtn = MakeButton("winShareBtn", winContent, "Home.Share", {130, -60});

  auto [over, overContent] = MakeCardPanel("gameOverUI", root);
  ui.gameOverUI = over;
  MakeTitle("title", overContent, "Game.Over", {0, 270}, 40);
  ui.gameOverShareBtn = MakeButton("gameOverShareBtn", overContent, "Home.Share", {-130, -150});
  ui.gameOverExitBtn = MakeButton("gameOverExitBtn", overContent, "Game.Exit", {130, -150}, ui_style::Role::Quiet);
  // The self-promotion icon pops in over the game-over panel.
  if (GameObject* icon = InstantiatePromo(kMyIconADTemplateName, overContent))
    ui.myIconAD = icon->GetComponent<MyIconAD>();

  auto [ammo, ammoContent] = MakeCardPanel("addAmmoPanel", root);
  ui.addAmmoPanel = ammo;
  MakeTitle("title", ammoContent, "Game.MoreAmmo", {0, 270}, 36);
  ui.videoAdd3XBulletBtn =
      MakeButton("videoAdd3XBulletBtn", ammoContent, "Game.TripleAmmo", {-130, -150}, ui_style::Role::Reward);
  ui_style::AddIcon(ui.videoAdd3XBulletBtn.get(), "video", 34);
  ui.closeAddAmmoPanelBtn =
      MakeButton("closeAddAmmoPanelBtn", ammoContent, "Game.NoThanks", {130, -150}, ui_style::Role::Quiet);

  auto [health, healthContent] = MakeCardPanel("addHealthUI", root);
  ui.addHealthUI = health;
  MakeTitle("title", healthContent, "Game.NeedHealth", {0, 270}, 36);
  ui.freeAddHealthBtn = MakeButton("freeAddHealthBtn", healthContent, "", {-130, -150}, ui_style::Role::Gift, "+30");
  ui_style::AddIcon(ui.freeAddHealthBtn.get(), "health", 34);
  ui.videoAddHealthBtn =
      MakeButton("videoAddHealthBtn", healthContent, "Game.FullHealth", {130, -150}, ui_style::Role::Reward);
  ui_style::AddIcon(ui.videoAddHealthBtn.get(), "video", 34);

  auto [pause, pauseContent] = MakeCardPanel("pauseUI", root, {960, 600});
  ui.pauseUI = pause;
  MakeTitle("title", pauseContent, "Game.Paused", {0, 270}, 40);
  MakeTitle("lookLabel", pauseContent, "Game.Look", {-270, 60});
  ui.lookSlider = MakeSlider("lookSlider", pauseContent, {0, 60}, 0.5f);
  ui.lookValueText = MakeText("lookValueText", pauseContent, "0.5", {250, 60});
  MakeTitle("smoothLabel", pauseContent, "Game.Smooth", {-270, -20});
  ui.smoothSlider = MakeSlider("smoothSlider", pauseContent, {0, -20}, 0.5f);
  ui.smoothValueText = MakeText("smoothValueText", pauseContent, "0.5", {250, -20});
  // The slider names end where their sliders begin, in every language.
  for (const char* name : {"lookLabel", "smoothLabel"})
    if (Transform* label = pauseContent->Find(name)) {
      label->GetComponent<RectTransform>()->sizeDelta = {220, 50};
      label->GetComponent<Text>()->alignment = TextAnchor::MiddleRight;
      ui_style::DressBody(label->GetComponent<Text>());
    }
  ui.pauseResumeBtn = MakeButton("pauseResumeBtn", pauseContent, "Game.Resume", {-130, -150}, ui_style::Role::Go);
  ui.pauseExitBtn = MakeButton("pauseExitBtn", pauseContent, "Game.Exit", {130, -150}, ui_style::Role::Quiet);
  BuildLevelPanelsUI(ui, root);
  // The pause panel's ways to the options and to the list of controls.
  Button* optionsBtn = MakeOptionsButton("pauseOptionsBtn", pauseContent, "Options.Open", -320, -226);
  Button* controlsBtn = MakeOptionsButton("pauseControlsBtn", pauseContent, "Controls.Open", 320, -226);
  BuildOfferUI(ui, root, hud->transform(), input ? input->transform()->Find("camera") : nullptr);
  // Over the tips strip the offers leave on top: a tip must not cover the options or the controls.
  BuildOptionsPanel(root, optionsBtn, false);
  BuildControlsPanel(root, hud->transform(), controlsBtn);
  Tovo_SocialShare* shot = BuildScreenshotUI(ui, root);
  if (auto* keys = root->gameObject()->GetComponent<LevelPanelKeys>()) keys->screenshot = shot;
}
