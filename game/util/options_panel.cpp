#include "game/util/options_panel.h"

#include <cmath>
#include <string>

#include "game/util/player_options.h"
#include "game/util/sound_manager.h"
#include "platform/engine/app/input.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/slider.h"

using namespace bb;

namespace {

// Slider positions 0..1 and the option each stands for.
float ToOption(int row, float v) {
  switch (row) {
    case OptionsPanel::PadLook: return 30 + v * 330;  // degrees a second
    case OptionsPanel::FieldOfView: return PlayerOptions::kMinFieldOfView + v * 40;
    default: return v;
  }
}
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
    default: return std::to_string(static_cast<int>(std::lround(FromOption(row) * 100))) + "%";
  }
}
bool SwitchOn(int row) {
  switch (row) {
    case OptionsPanel::Mute: return PlayerOptions::muted;
    case OptionsPanel::InvertY: return PlayerOptions::invertY;
    case OptionsPanel::FullScreen: return Screen::fullScreen();
    default: return PlayerOptions::showFps;
  }
}

}  // namespace

void OptionsPanel::Start() {
  Ref<OptionsPanel> self(this);
  auto on = [self](auto fn) {
    return [self, fn](auto&&... args) {
      if (self) fn(*self, args...);
    };
  };
  if (openBtn) openBtn->onClick.AddListener(on([](OptionsPanel& p) { p.Open(); }));
  if (closeBtn) closeBtn->onClick.AddListener(on([](OptionsPanel& p) { p.Close(); }));
  for (int i = 0; i < SliderRows; ++i)
    if (sliders[i])
      sliders[i]->onValueChanged.AddListener([self, i](float v) {
        if (!self) return;
        float o = ToOption(i, v);
        switch (i) {
          case PadLook: PlayerOptions::SetGamepadLookSpeed(o); break;
          case FieldOfView: PlayerOptions::SetFieldOfView(o); break;
          case Master: PlayerOptions::SetMasterVolume(o); break;
          case Music: PlayerOptions::SetMusicVolume(o); break;
          default: PlayerOptions::SetEffectsVolume(o); break;
        }
        if (self->sliderValues[i]) self->sliderValues[i]->text = ValueText(i);
      });
  for (int i = 0; i < SwitchRows; ++i)
    if (switches[i])
      switches[i]->onClick.AddListener([self, i] {
        if (self) self->Flip(static_cast<SwitchRow>(i));
      });
  for (int i = 0; i < KeyBindings::kCount; ++i)
    if (keyButtons[i])
      keyButtons[i]->onClick.AddListener([self, i] {
        if (!self) return;
        SoundManager::PlayBtnSound();
        self->waiting_ = i;
        self->keyFreshlyPressed_ = true;
        self->Refresh();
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
  waiting_.reset();
  panel->SetActive(false);
}

void OptionsPanel::Flip(SwitchRow row) {
  SoundManager::PlayBtnSound();
  bool on = !SwitchOn(row);
  switch (row) {
    case Mute: PlayerOptions::SetMuted(on); break;
    case InvertY: PlayerOptions::SetInvertY(on); break;
    case FullScreen:
      PlayerOptions::SetFullScreen(on);
      Screen::SetResolution(Screen::width(), Screen::height(), on);
      break;
    default: PlayerOptions::SetShowFps(on); break;
  }
  Refresh();
}

void OptionsPanel::Update() {
  if (!waiting_ || !panel || !panel->activeInHierarchy()) return;
  // The click that asked for a key is not the key.
  if (keyFreshlyPressed_) {
    keyFreshlyPressed_ = false;
    return;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    waiting_.reset();
    Refresh();
    return;
  }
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
    if (sliders[i]) sliders[i]->SetValueWithoutNotify(FromOption(i));
    if (sliderValues[i]) sliderValues[i]->text = ValueText(i);
  }
  for (int i = 0; i < SwitchRows; ++i) {
    if (switchOnLabels[i]) switchOnLabels[i]->SetActive(SwitchOn(i));
    if (switchOffLabels[i]) switchOffLabels[i]->SetActive(!SwitchOn(i));
  }
  for (int i = 0; i < KeyBindings::kCount; ++i)
    if (keyTexts[i])
      keyTexts[i]->text = waiting_ == i ? "…" : KeyBindings::KeyCapName(KeyBindings::Get(static_cast<KeyAction>(i)));
}
