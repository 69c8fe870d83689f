/*
 * Creates the basic interface objects that the screen builders fill, and adds localization,
 * mirroring and anchoring to existing ones.
 */
#include "scenes/scene_widgets.h"

#include "game/home/localized_text.h"
#include "game/home/right_to_left_mirror.h"
#include "platform/engine/ui/fit_in_parent.h"
#include "platform/engine/ui/rect_transform.h"

using namespace bb;

namespace scene_widgets {

GameObject* Widget(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return go;
}

Transform* FittedContent(GameObject* panel, Vector2 size, float bottomMargin) {
  // The name matters: ui_style::ContentOf finds this block by "content".
  GameObject* content = Widget("content", panel->transform(), size);
  auto* fit = content->AddComponent<FitInParent>();
  fit->size = size;
  fit->bottomMargin = bottomMargin;
  // Fits at once, so the block has its fitted layout before the caller adds anything.
  fit->Fit();
  return content->transform();
}

GameObject* MakePanel(const std::string& name, Transform* parent, Color color, bool active) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  go->AddComponent<Image>()->color = color;
  go->SetActive(active);
  return go;
}

Text* Localize(Text* text, const std::string& key) {
  if (!text) return text;
  // Adds a component on each call, so call it once per text; a null text passes straight through.
  text->gameObject()->AddComponent<LocalizedText>()->key = key;
  return text;
}

GameObject* MirrorForRightToLeft(GameObject* go) {
  // The check keeps a repeated call from adding a second mirror.
  if (go && !go->GetComponent<RightToLeftMirror>()) go->AddComponent<RightToLeftMirror>();
  return go;
}

void AnchorTo(GameObject* go, Vector2 anchor) {
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return;
  // Equal anchors pin the widget to a point, so it keeps its own size instead of stretching with
  // the parent.
  rt->anchorMin = anchor;
  rt->anchorMax = anchor;
}

}  // namespace scene_widgets
