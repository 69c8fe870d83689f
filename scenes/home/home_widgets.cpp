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
  if (!key.empty()) t->gameObject()->AddComponent<LocalizedText>()->key = key;
  return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& key, Vector2 size, Vector2 position,
                   Color color) {
  GameObject* go = Widget(name, parent, size, position);
  auto* image = go->AddComponent<Image>();
  image->color = color;
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = image;
  if (!key.empty()) Label("label", go->transform(), key, 22, size);
  return button;
}

GameObject* Panel(const std::string& name, Transform* parent, bool hidden) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  go->AddComponent<Image>()->color = Color{0, 0, 0, 0.7f};
  if (hidden) go->SetActive(false);
  return go;
}

Image* Star(const std::string& name, Transform* parent, Vector2 position, const std::string& sprite) {
  auto* image = Widget(name, parent, {40, 40}, position)->AddComponent<Image>();
  image->sprite = sprite;
  image->color = Color{1, 0.85f, 0.2f, 1};
  image->raycastTarget = false;  // the map button under it takes the tap
  return image;
}

}  // namespace home_widgets
