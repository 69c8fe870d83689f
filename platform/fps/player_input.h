#pragma once
// The player's commands for this frame, gathered from the devices (keyboard
// and mouse through the device hook), touch areas and injected input (tests,
// drive mode), then gated: nothing while paused or while gameplay input is not
// allowed, no movement while the move area is off, no firing while the shoot
// area is off.
#include <functional>

#include "platform/engine/core/engine.h"
#include "platform/fps/fps_input_state.h"

namespace bb {

class TouchArea;
class TouchInput;
class TouchLook;

class PlayerInput : public Component {
 public:
  bool allowGameplayInput = true;
  Ref<TouchArea> moveArea;   // unset: movement is never gated
  Ref<TouchArea> shootArea;  // unset: firing is never gated
  // Fills the devices' state for this frame (keyboard and mouse; look in degrees).
  std::function<void(FpsInputState&)> deviceSource;
  // The same for a gamepad (GamepadInput), merged with the keyboard and mouse.
  std::function<void(FpsInputState&)> padSource;
  // Commands held until changed (the drive mode's "hold").
  FpsInputState held;

  // Commands for the next read only (a key press of one frame).
  void Inject(const FpsInputState& s) { pending_.Merge(s); }
  // From the touch areas.
  void AddTouchMove(Vector2 stick) { touchMove_ = stick; }
  void AddTouchLook(Vector2 dragPixels) { touchDrag_ = touchDrag_ + dragPixels; }
  void SetTouchFire(bool down) { touchFire_ = down; }

  // This frame's gated commands; the first read of a frame gathers them.
  const FpsInputState& Read();
  bool CanMove() const;
  bool CanShoot() const;

 private:
  FpsInputState current_;
  FpsInputState pending_;
  Vector2 touchMove_, touchDrag_;
  bool touchFire_ = false;
  int frame_ = -1;
};

}  // namespace bb
