#include "scenes/level/screenshot_ui.h"

#include <string>

#include "game/level/tovo_game_ui.h"
#include "game/publisher/tovo_social_share.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;

namespace {
using scene_widgets::Widget;

Button* ShotButton(const std::string& name, Transform* parent, const std::string& key, Vector2 position, Vector2 size) {
  GameObject* go = Widget(name, parent, size, position);
  auto* b = go->AddComponent<Button>();
  GameObject* labelGo = Widget("label", go->transform(), {size.x - 10, size.y - 4});
  auto* label = labelGo->AddComponent<Text>();
  label->fontSize = 22;
  scene_widgets::Localize(label, key);
  return ui_style::DressButton(b, ui_style::Role::Quiet);
}
}  // namespace

Tovo_SocialShare* BuildScreenshotUI(Tovo_GameUI& ui, Transform* root) {
  GameObject* host = GameObject::Create("Tovo_SocialShare", root);
  auto* share = host->AddComponent<Tovo_SocialShare>();

  // The preview: the picture, then share it or go back to the game.
  GameObject* preview = scene_widgets::MakePanel("shareUI", root, ui_style::kBackdrop);
  Transform* previewContent = ui_style::CardContent(preview, {720, 600}, {0, -10});
  share->shareUI = preview;
  GameObject* picture = Widget("screenshotImage", previewContent, {640, 360}, {0, 50});
  share->screenshotImage = picture->AddComponent<Image>();
  share->shareScreenshotBtn = ShotButton("shareScreenshotBtn", previewContent, "Home.Share", {-130, -220}, {220, 70});
  share->closeShareBtn = ShotButton("closeShareBtn", previewContent, "Home.Close", {130, -220}, {220, 70});

  // A camera button under the buttons of each panel a player would want to keep.
  struct Place {
    const Ref<GameObject>* panel;
    const char* name;
  };
  for (const Place& p : {Place{&ui.passLevelUI, "passScreenshotBtn"}, Place{&ui.winUI, "winScreenshotBtn"},
                         Place{&ui.pauseUI, "pauseScreenshotBtn"}}) {
    if (!*p.panel) continue;
    Button* b = ShotButton(p.name, ui_style::ContentOf(p.panel->get()), "Game.Photo", {0, -240}, {180, 56});
    share->screenshotBtns.emplace_back(b);
    // The picture shows the panel, not the button that took it.
    share->hideObjectsWhileScreenshot.emplace_back(b->gameObject());
  }

  // The game's name in a corner, only in the picture.
  GameObject* mark = Widget("shareWatermark", root, {320, 60});
  auto* rt = mark->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 0};
  rt->anchoredPosition = {-180, 50};
  auto* text = mark->AddComponent<Text>();
  text->text = "Boneblast";
  text->fontSize = 36;
  text->raycastTarget = false;
  share->shareWatermark.emplace_back(mark);
  mark->SetActive(false);
  return share;
}
