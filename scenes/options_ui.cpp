/*
 * Builds the options screen in code and stores its controls in an OptionsPanel component.
 * BuildOptionsPanel makes the hidden panel and a content block fitted to the screen, then walks
 * one y value down the left column and places the key buttons on the right by index. Small helpers
 * make each label, button and slider. Controls reach the component's arrays by position alone, so
 * the row tables must keep the order of those arrays. No click handler is connected here.
 */
#include "scenes/options_ui.h"

#include <string>

#include "game/state/my_data.h"
#include "game/util/key_cap_label.h"
#include "game/util/options_panel.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;
using scene_widgets::Localize;
using scene_widgets::Widget;

namespace {

Text* MakeLabel(const char* name, Transform* parent, Vector2 at, Vector2 size, int fontSize = 20) {
  auto* t = Widget(name, parent, size, at)->AddComponent<Text>();
  t->fontSize = fontSize;
  return t;
}

// The text must exist, under the name "label", before DressButton runs: that is the child
// DressButton looks up to colour. It is handed back through `label` because the caller still has
// to set its wording.
Button* SmallButton(const char* name, Transform* parent, Vector2 at, Vector2 size, Text*& label) {
  GameObject* go = Widget(name, parent, size, at);
  auto* b = go->AddComponent<Button>();
  label = MakeLabel("label", go->transform(), {0, 0}, size);
  return ui_style::DressButton(b, ui_style::Role::Primary);
}

Slider* MakeRowSlider(const char* name, Transform* parent, Vector2 at) {
  GameObject* go = Widget(name, parent, {200, 24}, at);
  ui_style::DressFace(go->AddComponent<Image>(), ui_style::kTrack);
  return go->AddComponent<Slider>();
}

constexpr const char* kActionKeys[] = {"Key.forward", "Key.back",   "Key.left",       "Key.right",
                                       "Key.jump",    "Key.reload", "Key.nextWeapon", "Key.zoom",
                                       "Key.pause",   "Key.ammo",   "Key.controls"};
// This checks only the count. The order must follow KeyAction too, because entry i captions the
// button built for action i.
static_assert(std::size(kActionKeys) == KeyBindings::kCount);

}  // namespace

Button* MakeOptionsButton(const char* name, Transform* parent, const char* key, float x, float y) {
  Text* label = nullptr;
  Button* b = SmallButton(name, parent, {x, y}, {220, 70}, label);
  label->fontSize = 22;
  Localize(label, key);
  return b;
}

OptionsPanel* BuildOptionsPanel(Transform* canvasRoot, Button* openBtn, bool withLook) {
  GameObject* panel = scene_widgets::MakePanel("optionsUI", canvasRoot, ui_style::kScreen, false);
  // Laid out for the 720-high reference screen; shrunk whole on a shorter one (21:9).
  Transform* p = scene_widgets::FittedContent(panel, {1080, 720}, ui_style::kBannerHeight);
  // The component sits on the canvas's object, so hiding the panel does not deactivate the object
  // it lives on.
  auto* options = canvasRoot->gameObject()->AddComponent<OptionsPanel>();
  options->panel = panel;
  options->openBtn = openBtn;
  ui_style::DressTitle(Localize(MakeLabel("title", p, {0, 285}, {600, 46}, 34), "Options.Title"));

  // Left column: the sliders, then the switches.
  // Twelve rows close enough that everything stays clear of the banner's strip at every screen shape.
  float y = 236;
  // With the look row the twelfth row is centred at 236 - 11 * 43 = -237; without it the eleventh
  // is the last, at -194. The tallest controls are 38 high, which leaves 5 between rows.
  const float step = 43;
  if (withLook) {
    Localize(MakeLabel("lookLabel", p, {-420, y}, {200, 36}), "Options.Look");
    Slider* look = MakeRowSlider("optionsLookSlider", p, {-210, y});
    Text* value = MakeLabel("optionsLookValue", p, {-70, y}, {80, 36});
    look->SetValueWithoutNotify(MyData::LookSensitivity);
    // to_string gives a floating-point value six decimals, so 1.5 becomes "1.500000" and is cut to
    // "1.50"; from 10 up only one decimal is left.
    value->text = std::to_string(MyData::LookSensitivity).substr(0, 4);
    options->lookSlider = look;
    options->lookValue = value;
    y -= step;
  }
  const struct {
    const char* name;
    const char* key;
  } sliderRows[OptionsPanel::SliderRows] = {{"padLookSlider", "Options.PadLook"},
                                            {"fieldOfViewSlider", "Options.Fov"},
                                            {"masterVolumeSlider", "Options.Master"},
                                            {"musicVolumeSlider", "Options.Music"},
                                            {"effectsVolumeSlider", "Options.Effects"}};
  // y carries on from the look row and into the switches, so a row added to a table moves
  // everything after it down one step.
  for (int i = 0; i < OptionsPanel::SliderRows; ++i, y -= step) {
    Localize(MakeLabel("label", p, {-420, y}, {200, 36}), sliderRows[i].key);
    options->sliders[i] = MakeRowSlider(sliderRows[i].name, p, {-210, y});
    options->sliderValues[i] = MakeLabel("value", p, {-70, y}, {80, 36});
  }
  const struct {
    const char* name;
    const char* key;
    // Rows without captions of their own fall back to these two; the quality row replaces both.
    const char* onKey = "Options.On";
    const char* offKey = "Options.Off";
  } switchRows[OptionsPanel::SwitchRows] = {{"muteBtn", "Options.Mute"},
                                            {"invertYBtn", "Options.InvertY"},
                                            {"fullScreenBtn", "Options.FullScreen"},
                                            {"showFpsBtn", "Options.ShowFps"},
                                            {"qualityBtn", "Options.Quality", "Options.High", "Options.Low"}};
  for (int i = 0; i < OptionsPanel::SwitchRows; ++i, y -= step) {
    Localize(MakeLabel("label", p, {-420, y}, {200, 36}), switchRows[i].key);
    Text* onLabel = nullptr;
    options->switches[i] = SmallButton(switchRows[i].name, p, {-190, y}, {140, 38}, onLabel);
    Localize(onLabel, switchRows[i].onKey);
    // This caption fills the same box as the first and both are still active here, so one must be
    // hidden for the other to be readable.
    Text* offLabel = MakeLabel("offLabel", options->switches[i]->transform(), {0, 0}, {140, 38});
    Localize(offLabel, switchRows[i].offKey);
    options->switchOnLabels[i] = onLabel->gameObject();
    options->switchOffLabels[i] = offLabel->gameObject();
  }
  Localize(MakeLabel("label", p, {-420, y}, {200, 36}), "Options.WindowSize");
  Text* sizeText = nullptr;
  options->windowSizeBtn = SmallButton("windowSizeBtn", p, {-160, y}, {260, 38}, sizeText);
  options->windowSizeText = sizeText;

  // Right column: a key button per action.
  ui_style::DressTitle(Localize(MakeLabel("keysTitle", p, {290, 232}, {460, 36}, 24), "Options.Keys"));
  for (int i = 0; i < KeyBindings::kCount; ++i) {
    float ky = 190 - 40.0f * static_cast<float>(i);
    Localize(MakeLabel("label", p, {180, ky}, {240, 34}), kActionKeys[i]);
    Text* value = nullptr;
    std::string name = "key_" + std::string(KeyBindings::Name(static_cast<KeyAction>(i))) + "Btn";
    options->keyButtons[i] = SmallButton(name.c_str(), p, {420, ky}, {130, 34}, value);
    value->gameObject()->AddComponent<KeyCapLabel>();
    options->keyTexts[i] = value;
  }
  options->closeBtn = MakeCornerCloseButton("optionsCloseBtn", p);
  return options;
}

Button* MakeCornerCloseButton(const char* name, Transform* panel) {
  Text* label = nullptr;
  // Covers x 320 to 500, clear of the options title, which is 600 wide and ends at 300.
  Button* b = SmallButton(name, panel, {410, 285}, {180, 50}, label);
  label->fontSize = 22;
  Localize(label, "Home.Close");
  return b;
}
