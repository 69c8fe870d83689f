/*
 * Applies the shared look to widgets that already exist and builds the cards and icons that go
 * with them. The Dress functions change a widget in place and return it, passing null through, so
 * calls can be nested. Buttons and their texts are tied together by a child named "label", which
 * DressButton colours and the icon functions read that colour from. Dress a button before giving
 * it an icon, or the icon takes the label's earlier colour.
 */
#include "scenes/ui_style.h"

#include <algorithm>

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/shadow.h"
#include "scenes/scene_widgets.h"

using namespace bb;

namespace ui_style {

Color FaceColor(Role role) {
  switch (role) {
    case Role::Primary: return {0.22f, 0.46f, 0.78f, 1};
    case Role::Go: return {0.24f, 0.64f, 0.3f, 1};
    case Role::Quiet: return {0.38f, 0.4f, 0.47f, 1};
    case Role::Reward: return {0.8f, 0.26f, 0.22f, 1};
    case Role::Gift: return {0.95f, 0.74f, 0.18f, 1};
    case Role::Light: return {0.92f, 0.91f, 0.88f, 1};
  }
  // Reached only by a value outside the enum, which then gets the Primary colour. A new role needs
  // its own case above.
  return {0.22f, 0.46f, 0.78f, 1};
}

namespace {
Image* DressSliced(Image* image, const char* frame, Color color) {
  if (!image) return image;
  image->sprite = frame;
  image->type = ImageType::Sliced;
  image->color = color;
  return image;
}
}  // namespace

Image* DressCard(Image* image, Color color) { return DressSliced(image, kCardFrame, color); }

Image* DressFace(Image* image, Color color) { return DressSliced(image, kButtonFrame, color); }

Button* DressButton(Button* button, Role role) {
  if (!button) return button;
  auto* image = button->GetComponent<Image>();
  // A button without an image gets one here, so there is a face to colour and tint.
  if (!image) image = button->gameObject()->AddComponent<Image>();
  DressFace(image, FaceColor(role));
  button->targetGraphic = image;
  button->colors.normalColor = Color::white();
  button->colors.highlightedColor = {1.0f, 1.0f, 1.0f, 1};
  button->colors.pressedColor = {0.72f, 0.72f, 0.74f, 1};
  // Greyed out and see-through: what cannot be pressed does not look pressable.
  button->colors.disabledColor = {0.55f, 0.55f, 0.58f, 0.55f};
  // Only a child that already exists under this name is coloured, so add the label before
  // dressing. Light and Gift have bright faces and take the dark text.
  if (Transform* label = button->transform()->Find("label"))
    if (auto* text = label->GetComponent<Text>())
      text->color = role == Role::Light || role == Role::Gift ? kDark : kBody;
  return button;
}

GameObject* Card(Transform* panel, Vector2 size, Vector2 position) {
  GameObject* go = GameObject::Create("card", panel);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  go->transform()->SetSiblingIndex(0);
  auto* image = DressCard(go->AddComponent<Image>());
  image->raycastTarget = false;  // the backdrop behind takes the stray taps, as before
  return go;
}

// A 600 by 400 card gets a 640 by 440 holder, 20 spare on each side while `position` is zero; the
// holder's size does not take an offset into account.
Transform* CardContent(GameObject* panel, Vector2 size, Vector2 position) {
  // Room for the card and a little round it; the banner's strip is kept free below.
  Transform* content = scene_widgets::FittedContent(panel, {size.x + 40, size.y + 40}, kBannerHeight);
  Card(content, size, position);
  return content;
}

Transform* ContentOf(GameObject* panel) {
  if (!panel) return nullptr;
  Transform* content = panel->transform()->Find("content");
  // A panel built without a holder serves as its own content, so callers can add widgets either
  // way.
  return content ? content : panel->transform();
}

Text* DressTitle(Text* text) {
  if (text) text->color = kTitle;
  return text;
}

Text* DressBody(Text* text) {
  if (text) text->color = kBody;
  return text;
}

Text* DressReadOut(Text* text) {
  if (!text) return text;
  // Only pure white text is recoloured; a text given another colour keeps it. Alpha is carried
  // over, so white at 0.5 becomes kBody at 0.5. A second call finds neither white nor a missing
  // shadow and changes nothing.
  if (text->color.r == 1 && text->color.g == 1 && text->color.b == 1)
    text->color = {kBody.r, kBody.g, kBody.b, text->color.a};
  if (!text->GetComponent<Shadow>()) text->gameObject()->AddComponent<Shadow>();
  return text;
}

Image* IconAt(Transform* parent, const std::string& icon, float size, Vector2 offset, Color color) {
  GameObject* go = GameObject::Create("icon", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = {size, size};
  rt->anchoredPosition = offset;
  auto* image = go->AddComponent<Image>();
  image->sprite = "icon/" + icon;
  image->color = color;
  image->raycastTarget = false;  // the button under it takes the tap
  return image;
}

Image* AddIcon(Button* button, const std::string& icon, float size) {
  if (!button) return nullptr;
  auto* rt = button->GetComponent<RectTransform>();
  const float width = rt ? rt->sizeDelta.x : size * 3;
  const float room = size + 6;
  Color color = kBody;
  if (Transform* label = button->transform()->Find("label")) {
    if (auto* lrt = label->GetComponent<RectTransform>()) {
      // Half the room goes into the shift and all of it off the width, so the label's right edge
      // stays put. With a 220-wide button, a 210-wide centred label and a size of 30, room is 36:
      // the label moves 18 right and narrows to 174. Another call would shift it again.
      lrt->anchoredPosition.x += room * 0.5f;
      lrt->sizeDelta.x = std::max(lrt->sizeDelta.x - room, size);
    }
    if (auto* text = label->GetComponent<Text>()) color = text->color;
  }
  // Leaves 8 between the button's left edge and the icon: for width 220 and size 30 the centre is
  // at -110 + 8 + 15 = -87.
  return IconAt(button->transform(), icon, size, {-width * 0.5f + 8 + size * 0.5f, 0}, color);
}

Image* IconOnly(Button* button, const std::string& icon, float size) {
  if (!button) return nullptr;
  Color color = kBody;
  if (Transform* label = button->transform()->Find("label")) {
    if (auto* text = label->GetComponent<Text>()) color = text->color;
    // The label is hidden, not removed, and its colour has been read for the icon first.
    label->gameObject()->SetActive(false);
  }
  return IconAt(button->transform(), icon, size, {0, 0}, color);
}

}  // namespace ui_style
