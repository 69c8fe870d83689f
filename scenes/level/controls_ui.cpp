/*
 * Builds the level's controls panel and, when given a display, the first level's hint. One
 * ControlsPanel on the root's object ties it together: it receives the panel, the open and close
 * buttons, the key texts by action index and the hint. If the same object already has a
 * LevelPanelKeys, that is pointed at the ControlsPanel at the end, so it has to be added before
 * this call to be linked.
 */
#include "scenes/level/controls_ui.h"

#include <iterator>
#include <string>

#include "game/level/controls_panel.h"
#include "game/level/device_hint.h"
#include "game/util/key_cap_label.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/level/level_panel_keys.h"
#include "scenes/options_ui.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;
using scene_widgets::Localize;
using scene_widgets::Widget;

namespace {

Text* MakeLabel(const char* name, Transform* parent, Vector2 at, Vector2 size, int fontSize,
                TextAnchor align = TextAnchor::MiddleCenter) {
  auto* t = Widget(name, parent, size, at)->AddComponent<Text>();
  t->fontSize = fontSize;
  t->alignment = align;
  return t;
}

// Entry i captions the action whose key is shown in keyTexts[i], so keep this order in step with
// the KeyBindings actions. The assertion below catches a wrong count but not two swapped entries.
constexpr const char* kActionKeys[] = {"Key.forward", "Key.back",   "Key.left",       "Key.right",
                                       "Key.jump",    "Key.reload", "Key.nextWeapon", "Key.zoom",
                                       "Key.pause",   "Key.ammo",   "Key.controls"};
static_assert(std::size(kActionKeys) == KeyBindings::kCount);

}  // namespace

void BuildControlsPanel(Transform* root, Transform* hud, Button* openBtn) {
  GameObject* panel = scene_widgets::MakePanel("controlsUI", root, ui_style::kScreen, false);
  // Laid out for the 720-high reference screen; shrunk whole on a shorter one (21:9).
  Transform* p = scene_widgets::FittedContent(panel, {1080, 720}, ui_style::kBannerHeight);
  auto* controls = root->gameObject()->AddComponent<ControlsPanel>();
  controls->panel = panel;
  controls->openBtn = openBtn;
  ui_style::DressTitle(Localize(MakeLabel("title", p, {0, 285}, {600, 46}, 34), "Controls.Title"));

  // The keyboard: action and key, in two columns on the left.
  ui_style::DressTitle(Localize(MakeLabel("keyboardTitle", p, {-290, 235}, {460, 36}, 24), "Controls.Keyboard"));
  for (int i = 0; i < KeyBindings::kCount; ++i) {
    // Rows step down by 40 from 195, so the eleventh (i = 10) sits at -205; at 34 high they leave
    // gaps of 6.
    float y = 195 - 40.0f * static_cast<float>(i);
    Localize(MakeLabel("label", p, {-360, y}, {260, 34}, 20, TextAnchor::MiddleRight), kActionKeys[i]);
    Text* key = MakeLabel("key", p, {-160, y}, {110, 34}, 20);
    key->color = ui_style::kAccent;
    key->gameObject()->AddComponent<KeyCapLabel>();
    controls->keyTexts[i] = key;
  }
  // The other devices: one paragraph each on the right.
  const char* devices[] = {"Controls.Mouse", "Controls.Gamepad", "Controls.Touch"};
  // Centres fall at 175, 35 and -105; boxes 130 high leave 10 between paragraphs.
  for (int i = 0; i < 3; ++i)
    Localize(
        MakeLabel("device", p, {290, 175 - 140.0f * static_cast<float>(i)}, {480, 130}, 19, TextAnchor::MiddleLeft),
        devices[i]);
  controls->closeBtn = MakeCornerCloseButton("controlsCloseBtn", p);

  // The first level's hint, at the bottom between the health and the gun buttons.
  if (hud) {
    GameObject* hint = Widget("controlsHint", hud, {340, 56}, {0, 90});
    auto* rt = hint->GetComponent<RectTransform>();
    // Anchored to the middle of the display's bottom edge, so the offset of 90 counts up from
    // there whatever the screen's height.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    auto* back = ui_style::DressFace(hint->AddComponent<Image>(), ui_style::kStrip);
    back->raycastTarget = false;
    auto* words = hint->AddComponent<DeviceHint>();
    words->caption = ControlsHintCaption;
    words->text = MakeLabel("hintText", hint->transform(), {0, 0}, {330, 54}, 15);
    words->back = back;
    controls->hint = hint;
  }
  if (auto* keys = root->gameObject()->GetComponent<LevelPanelKeys>()) keys->controls = controls;
}
