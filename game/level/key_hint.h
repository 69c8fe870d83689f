#pragma once
// A small hint on a head-up display button naming its key ("R") or, after a
// gamepad was used, its gamepad button; hidden while the player uses touch.
// It follows rebinding and the device in use at once.
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/fps/key_bindings.h"

namespace bb {
class Graphic;
class Text;
}  // namespace bb

class KeyHint : public bb::Component {
 public:
  bb::KeyAction action = bb::KeyAction::Pause;
  std::string padButton;  // "Y", "LB", ...; empty: none
  bb::Ref<bb::Text> text;
  bb::Ref<bb::Graphic> back;  // the box behind the text, hidden with it

  void LateUpdate() override;
  // What the hint says now ("" when it shows nothing).
  std::string Caption() const;
};
