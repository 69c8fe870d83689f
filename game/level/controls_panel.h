#pragma once
// The controls panel: every key, mouse, gamepad and touch control named in one
// list, opened with the controls key (F1) or the pause panel's button. Like
// the quit dialog it stops time while it is up and gives back the time scale
// it found, so it can open over the running game or over the pause panel.
#include <optional>

#include "platform/engine/core/engine.h"

namespace bb {
class Button;
}

class ControlsPanel : public bb::Component {
 public:
  bb::Ref<bb::GameObject> panel;
  bb::Ref<bb::Button> openBtn;   // on the pause panel
  bb::Ref<bb::Button> closeBtn;  // on the panel

  void Start() override;
  void Open();
  void Close();
  void Toggle() { shown() ? Close() : Open(); }
  bool shown() const;

 private:
  std::optional<float> timeScaleBehind_;
};
