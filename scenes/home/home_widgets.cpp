/*
 * Assembles the home screen's labels, buttons, panels and stars on top of the shared Widget
 * builder. Label builds on FixedLabel and MakeButton on Label, so a change to how text is made
 * reaches the buttons too.
 */
#include "scenes/home/home_widgets.h"

#include "game/home/localized_text.h"
#include "platform/engine/ui/rect_transform.h"

using namespace bb;

namespace home_widgets {

Text* FixedLabel(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vector2 size,
                 Vector2 position) {
  auto* t = Widget(name, parent, size, position)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

Text* Label(const std::string& name, Transform* parent, const std::string& key, int fontSize, Vector2 size,
            Vector2 position) {
  Text* t = FixedLabel(name, parent, "", fontSize, size, position);
  // Without a key no LocalizedText is attached, so the text is left for the caller to set.
  if (!key.empty()) t->gameObject()->AddComponent<LocalizedText>()->key = key;
  return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& key, Vector2 size, Vector2 position,
                   ui_style::Role role) {
  GameObject* go = Widget(name, parent, size, position);
  auto* button = go->AddComponent<Button>();
  if (!key.empty()) Label("label", go->transform(), key, 22, size);
  return ui_style::DressButton(button, role);
}

GameObject* Panel(const std::string& name, Transform* parent, bool hidden, Vector2 card) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  go->AddComponent<Image>()->color = ui_style::kBackdrop;
  // Both sides must be positive: the default size, or one such as {600, 0}, gives a bare backdrop
  // with no card.
  if (card.x > 0 && card.y > 0) ui_style::CardContent(go, card);
  // Hidden last, once the backdrop and card are in place; the caller can still add children to the
  // returned panel.
  if (hidden) go->SetActive(false);
  return go;
}

Image* Star(const std::string& name, Transform* parent, Vector2 position, const std::string& sprite) {
  auto* image = Widget(name, parent, {40, 40}, position)->AddComponent<Image>();
  image->sprite = sprite;
  image->color = ui_style::kAccent;
  image->raycastTarget = false;  // the map button under it takes the tap
  return image;
}

}  // namespace home_widgets
