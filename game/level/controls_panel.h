#pragma once
// The controls panel: every key, mouse, gamepad and touch control named in one
// list, opened with the controls key (F1) or the pause panel's button. Like
// the quit dialog it stops time while it is up and gives back the time scale
// it found, so it can open over the running game or over the pause panel.
#include <array>
#include <optional>

#include "platform/engine/core/engine.h"
#include "platform/fps/key_bindings.h"

namespace bb {
class Button;
class Text;
}  // namespace bb

class ControlsPanel : public bb::Component {
 public:
  bb::Ref<bb::GameObject> panel;
  bb::Ref<bb::Button> openBtn;                                      // on the pause panel
  bb::Ref<bb::Button> closeBtn;                                     // on the panel
  std::array<bb::Ref<bb::Text>, bb::KeyBindings::kCount> keyTexts;  // each action's key, as bound now
  // The one-time hint of the first level: shown once play has begun, for `hintSeconds` of game time.
  bb::Ref<bb::GameObject> hint;
  float hintSeconds = 8;

  void Start() override;
  void OnDisable() override;
  void Open();
  void Close();
  void Toggle() { shown() ? Close() : Open(); }
  bool shown() const;

 private:
  bb::Routine ShowHintOnce();
  std::optional<float> timeScaleBehind_;
};
