/*
 * Connects the options panel's sliders, switches and key buttons to the stored options. Start
 * attaches the handlers and fills the widgets. After that a slider's handler writes its option and
 * its own label, while switches, window size and key changes end in Refresh, which redraws from
 * the current settings. Update works only while the panel is showing: it follows the window's
 * state and, when waiting_ holds a key row, catches the next bindable key.
 */
#include "game/util/options_panel.h"

#include <cmath>
#include <string>

#include "game/state/my_data.h"
#include "game/state/saved_keys.h"
#include "game/util/player_options.h"
#include "game/util/sound_manager.h"
#include "game/util/window_size.h"
#include "platform/engine/app/input.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/io/localization.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/listen.h"
#include "platform/engine/ui/slider.h"

using namespace bb;

namespace {

// Slider positions 0..1 and the option each stands for.
float ToOption(int row, float v) {
  switch (row) {
    // The middle position, 0.5, gives 30 + 165 = 195; the far end gives 360.
    case OptionsPanel::PadLook: return 30 + v * 330;  // degrees a second
    case OptionsPanel::FieldOfView: return PlayerOptions::kMinFieldOfView + v * 40;
    default: return v;
  }
}
// The inverse of ToOption, read from the stored options: a look speed of 195 gives (195 - 30) /
// 330 = 0.5. A range changed in one function must be changed in the other.
float FromOption(int row) {
  switch (row) {
    case OptionsPanel::PadLook: return (PlayerOptions::gamepadLookSpeed - 30) / 330;
    case OptionsPanel::FieldOfView: return (PlayerOptions::fieldOfView - PlayerOptions::kMinFieldOfView) / 40;
    case OptionsPanel::Master: return PlayerOptions::masterVolume;
    case OptionsPanel::Music: return PlayerOptions::musicVolume;
    default: return PlayerOptions::effectsVolume;
  }
}
std::string ValueText(int row) {
  switch (row) {
    case OptionsPanel::PadLook: return std::to_string(static_cast<int>(std::lround(PlayerOptions::gamepadLookSpeed)));
    case OptionsPanel::FieldOfView:
      return std::to_string(static_cast<int>(std::lround(PlayerOptions::fieldOfView))) + "°";
    // Volumes are shown as rounded percentages, so 0.756 reads 76%.
    default: return std::to_string(static_cast<int>(std::lround(FromOption(row) * 100))) + "%";
  }
}
// Full screen and quality are read from the engine's present state, the other rows from
// PlayerOptions.
bool SwitchOn(int row) {
  switch (row) {
    case OptionsPanel::Mute: return PlayerOptions::muted;
    case OptionsPanel::InvertY: return PlayerOptions::invertY;
    case OptionsPanel::FullScreen: return Screen::fullScreen();
    case OptionsPanel::Quality: return QualitySettings::level() == QualitySettings::Level::High;
    default: return PlayerOptions::showFps;
  }
}

std::vector<WindowSize> Choices() {
  int w = 0, h = 0;
  if (!Screen::DesktopSize(w, h)) w = h = 0;
  return WindowSizeChoices(w, h);
}

std::string WindowSizeText() {
  const WindowSize now = CurrentWindowSize();
  std::string size = std::to_string(now.width) + " × " + std::to_string(now.height);
  for (const WindowSize& c : Choices())
    if (c.desktop && c.width == now.width && c.height == now.height)
      return Localization::Get("Options.Desktop") + " (" + size + ")";
  return size;
}

}  // namespace

void OptionsPanel::Start() {
  OnClick(openBtn.get(), this, &OptionsPanel::Open);
  OnClick(closeBtn.get(), this, &OptionsPanel::Close);
  OnValueChanged(lookSlider.get(), this, [](OptionsPanel& p, float v) {
    const float t = Mathf::Truncate2(v);
    MyData::LookSensitivity = t;
    PlayerPrefs::SetFloat(SavedKeys::LookSensitivity, t);
    // std::to_string writes six decimals, so 0.75 becomes 0.750000 and the first four characters
    // leave 0.75.
    if (p.lookValue) p.lookValue->text = std::to_string(t).substr(0, 4);
  });
  for (int i = 0; i < SliderRows; ++i)
    OnValueChanged(sliders[i].get(), this, [i](OptionsPanel& p, float v) {
      float o = ToOption(i, v);
      switch (i) {
        case PadLook: PlayerOptions::SetGamepadLookSpeed(o); break;
        case FieldOfView: PlayerOptions::SetFieldOfView(o); break;
        case Master: PlayerOptions::SetMasterVolume(o); break;
        case Music: PlayerOptions::SetMusicVolume(o); break;
        default: PlayerOptions::SetEffectsVolume(o); break;
      }
      // Comes after the setter because ValueText reads the option back from PlayerOptions.
      if (p.sliderValues[i]) p.sliderValues[i]->text = ValueText(i);
    });
  for (int i = 0; i < SwitchRows; ++i)
    OnClick(switches[i].get(), this, [i](OptionsPanel& p) { p.Flip(static_cast<SwitchRow>(i)); });
  OnClick(windowSizeBtn.get(), this, &OptionsPanel::NextWindowSize);
  for (int i = 0; i < KeyBindings::kCount; ++i)
    OnClick(keyButtons[i].get(), this, [i](OptionsPanel& p) {
      SoundManager::PlayBtnSound();
      // Pressing another key button while one is waiting simply moves the wait to the new row.
      p.waiting_ = i;
      p.keyFreshlyPressed_ = true;
      Input::TakeKeys();
      p.Refresh();
    });
  Refresh();
}

void OptionsPanel::Open() {
  if (!panel) return;
  SoundManager::PlayBtnSound();
  panel->SetActive(true);
  Refresh();
}

void OptionsPanel::Close() {
  if (!panel) return;
  SoundManager::PlayBtnSound();
  // Otherwise the panel would still be waiting for a key when opened again.
  waiting_.reset();
  panel->SetActive(false);
}

void OptionsPanel::Flip(SwitchRow row) {
  SoundManager::PlayBtnSound();
  // Flips the state read now, so full screen toggles correctly even after F11 has changed it.
  bool on = !SwitchOn(row);
  switch (row) {
    case Mute: PlayerOptions::SetMuted(on); break;
    case InvertY: PlayerOptions::SetInvertY(on); break;
    case FullScreen:
      PlayerOptions::SetFullScreen(on);
      ApplyWindowMode();
      break;
    case Quality: PlayerOptions::SetHighQuality(on); break;
    default: PlayerOptions::SetShowFps(on); break;
  }
  Refresh();
}

void OptionsPanel::NextWindowSize() {
  SoundManager::PlayBtnSound();
  const WindowSize now = CurrentWindowSize();
  // The leading :: picks the free function; the plain name would find this method instead.
  ChooseWindowSize(::NextWindowSize(Choices(), now.width, now.height));
  Refresh();
}

void OptionsPanel::Update() {
  if (!panel || !panel->activeInHierarchy()) return;
  // The window takes its new size a frame or two later, and F11 switches full screen behind the panel.
  if (windowSizeText) windowSizeText->text = WindowSizeText();
  if (switchOnLabels[FullScreen]) switchOnLabels[FullScreen]->SetActive(SwitchOn(FullScreen));
  if (switchOffLabels[FullScreen]) switchOffLabels[FullScreen]->SetActive(!SwitchOn(FullScreen));
  if (!waiting_) return;
  // The keys are the binding's while it waits: Escape only gives up, P does not resume.
  Input::TakeKeys();
  // The click that asked for a key is not the key.
  if (keyFreshlyPressed_) {
    keyFreshlyPressed_ = false;
    return;
  }
  // Tested before the search below, so Escape cancels the wait and leaves the old binding in
  // place.
  if (Input::GetKeyDown(KeyCode::Escape)) {
    waiting_.reset();
    Refresh();
    return;
  }
  // Starts at 1 to pass over value 0. If several keys go down in one frame, the lowest-numbered
  // bindable one wins.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    auto key = static_cast<KeyCode>(k);
    if (!KeyBindings::Bindable(key) || !Input::GetKeyDown(key)) continue;
    PlayerOptions::SetKey(*waiting_, k);
    waiting_.reset();
    Refresh();
    return;
  }
}

void OptionsPanel::Refresh() {
  for (int i = 0; i < SliderRows; ++i) {
    // Set without notifying, since the handlers from Start would otherwise write the options back
    // during a mere redraw.
    if (sliders[i]) sliders[i]->SetValueWithoutNotify(FromOption(i));
    if (sliderValues[i]) sliderValues[i]->text = ValueText(i);
  }
  for (int i = 0; i < SwitchRows; ++i) {
    if (switchOnLabels[i]) switchOnLabels[i]->SetActive(SwitchOn(i));
    if (switchOffLabels[i]) switchOffLabels[i]->SetActive(!SwitchOn(i));
  }
  if (windowSizeText) windowSizeText->text = WindowSizeText();
  // When nothing is waiting the comparison fails for every row, so each shows its bound key.
  for (int i = 0; i < KeyBindings::kCount; ++i)
    if (keyTexts[i])
      keyTexts[i]->text = waiting_ == i ? "…" : KeyBindings::KeyCapName(KeyBindings::Get(static_cast<KeyAction>(i)));
}
