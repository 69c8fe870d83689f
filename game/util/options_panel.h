#pragma once
// The options panel of the home settings and the pause panel: sliders for the
// gamepad look speed, field of view and the three volumes, switches for mute,
// invert Y, full screen, the frame counter and the graphics quality (High / Low),
// a button that steps through the window sizes, and a key button per action that
// takes the next key pressed (Escape gives up). Every change goes through
// PlayerOptions, so it is saved and applied at once.
#include <array>
#include <optional>

#include "platform/engine/core/engine.h"
#include "platform/fps/key_bindings.h"

namespace bb {
class Button;
class Slider;
class Text;
}  // namespace bb

class OptionsPanel : public bb::Component {
 public:
  enum SliderRow { PadLook, FieldOfView, Master, Music, Effects, SliderRows };
  enum SwitchRow { Mute, InvertY, FullScreen, ShowFps, Quality, SwitchRows };

  bb::Ref<bb::GameObject> panel;
  bb::Ref<bb::Button> openBtn, closeBtn;
  std::array<bb::Ref<bb::Slider>, SliderRows> sliders;
  std::array<bb::Ref<bb::Text>, SliderRows> sliderValues;
  std::array<bb::Ref<bb::Button>, SwitchRows> switches;
  std::array<bb::Ref<bb::GameObject>, SwitchRows> switchOnLabels, switchOffLabels;
  std::array<bb::Ref<bb::Button>, bb::KeyBindings::kCount> keyButtons;
  std::array<bb::Ref<bb::Text>, bb::KeyBindings::kCount> keyTexts;
  bb::Ref<bb::Button> windowSizeBtn;
  bb::Ref<bb::Text> windowSizeText;
  // The home settings' look slider (the pause panel has its own): the same setting, key and
  // truncation as the pause panel's.
  bb::Ref<bb::Slider> lookSlider;
  bb::Ref<bb::Text> lookValue;

  // Wires every control.
  void Start() override;
  void Update() override;
  void Open();
  void Close();
  // Every control shows the options as they are.
  void Refresh();
  bool waitingForKey() const { return waiting_.has_value(); }

 private:
  void Flip(SwitchRow row);
  void NextWindowSize();
  std::optional<int> waiting_;
  bool keyFreshlyPressed_ = false;
};
