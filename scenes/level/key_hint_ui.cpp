/*
 * Attaches a small box with a key caption to a button and ties its text, backing and action
 * together through a KeyHint; a null button gets nothing.
 */
#include "scenes/level/key_hint_ui.h"

#include "game/level/key_hint.h"
#include "game/util/key_cap_label.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;

void AddKeyHint(Button* button, KeyAction action, const std::string& padButton) {
  if (!button) return;
  GameObject* box = scene_widgets::Widget("keyHint", button->transform(), {44, 24}, {24, -14});
  auto* rt = box->GetComponent<RectTransform>();
  // Measured from the button's top-left corner, the offset of 24 right and 14 down leaves a margin
  // of 2 beside and above the 44 by 24 box.
  rt->anchorMin = rt->anchorMax = {0, 1};
  auto* back = ui_style::DressFace(box->AddComponent<Image>(), ui_style::kStrip);
  back->raycastTarget = false;  // the button under it takes the click
  auto* text = scene_widgets::Widget("keyHintText", box->transform(), {44, 24})->AddComponent<Text>();
  text->fontSize = 15;
  text->color = ui_style::kAccent;
  text->gameObject()->AddComponent<KeyCapLabel>();
  auto* hint = box->AddComponent<KeyHint>();
  hint->action = action;
  hint->padButton = padButton;
  hint->text = text;
  hint->back = back;
  // Asked for last, once the action and pad button are set.
  text->text = hint->Caption();
}
