#pragma once
// A touch area of the screen: the move area works as a virtual stick, the
// shoot area fires while pressed and turns the view while dragged. The game
// disables an area (its object or the component) to stop moving or shooting.
#include "platform/engine/core/engine.h"

namespace bb {

class PlayerInput;

class TouchArea : public Component {
 public:
  enum class Kind { Move, Shoot };
  Kind kind = Kind::Move;
  // Normalized screen rectangle (x, y from the top left, width, height).
  float x = 0, y = 0, width = 0.5f, height = 1;
  float stickRadius = 80;  // pixels for a full stick push
  Ref<PlayerInput> target;

  bool isOn() const { return isActiveAndEnabled(); }
  bool Contains(Vector2 normalized) const {
    return normalized.x >= x && normalized.x <= x + width && normalized.y >= y && normalized.y <= y + height;
  }

  // Pointer events in pixels, fed by the window or by tests.
  void PointerDown(Vector2 pixels);
  void PointerMove(Vector2 pixels);
  void PointerUp();
  bool pressed() const { return pressed_; }

  void OnDisable() override { PointerUp(); }

 private:
  bool pressed_ = false;
  Vector2 down_, last_;
};

}  // namespace bb
