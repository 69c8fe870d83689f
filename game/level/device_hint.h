#pragma once
// A line of help that speaks of the device in use: `caption` gives the words
// for the keyboard and mouse, the gamepad or touch (updated at once when the
// player changes device or a key binding); an empty caption hides the line and
// its box.
#include <functional>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/fps/input_device.h"
#include "platform/fps/key_bindings.h"

namespace bb {
class Graphic;
class Text;
}  // namespace bb

class DeviceHint : public bb::Component {
 public:
  std::function<std::string(bb::InputDevice)> caption;
  bb::Ref<bb::Text> text;
  bb::Ref<bb::Graphic> back;  // the box behind the text, if any

  void LateUpdate() override;

 private:
  // The words are made again only when what they name changes (the language stays the same while
  // a level runs), so a steady frame builds no string.
  bool shown_ = false;
  bb::InputDevice device_{};
  bb::KeyCode controlsKey_{}, pauseKey_{};
};

// The first level's hint for the device: the controls and pause keys as bound and Alt for the
// pointer, or the gamepad's Back and Start; nothing for touch.
std::string ControlsHintCaption(bb::InputDevice device);
// The head-up display's reminder that Alt frees the pointer for its buttons (keyboard and mouse only).
std::string PointerHintCaption(bb::InputDevice device);
