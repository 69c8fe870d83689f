#pragma once
// One gamepad, per frame, like the keyboard: the window (or a test) injects
// button and axis changes, GamepadService applies them at the frame's input
// step, so every component of a frame sees the same state. Several physical
// pads act as one. Axes are -1..1 (sticks, y down positive as the pad reports)
// and 0..1 (triggers).
#include "platform/engine/core/world.h"

namespace bb {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftStick,
  RightStick,
  Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class GamepadService : public WorldService {
 public:
  void OnInput() override;

  struct Event {
    bool isAxis;
    int code;
    float value;  // axis value, or 1 / 0 for a button
  };
  void Queue(Event e) { pending_.push_back(e); }

  bool held[static_cast<int>(PadButton::Count)] = {};
  bool pressed[static_cast<int>(PadButton::Count)] = {};
  float axes[static_cast<int>(PadAxis::Count)] = {};
  int connected = 0;

 private:
  std::vector<Event> pending_;
};

namespace Gamepad {
bool GetButton(PadButton b);
bool GetButtonDown(PadButton b);
float GetAxis(PadAxis a);
bool connected();
void InjectButton(PadButton b, bool down);
void InjectAxis(PadAxis a, float value);
// How many pads are plugged in (hot-plug); at 0 every button and axis lets go.
void SetConnected(int count);
}  // namespace Gamepad

}  // namespace bb
