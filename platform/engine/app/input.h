#pragma once
// Keyboard and pointer input, per frame. The window and the tests inject
// events; InputService applies them at the frame's input step, so every
// component of a frame sees the same state. GetKeyDown/Up are true only in the
// frame the change was applied.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.h"
#include "platform/engine/core/world.h"

namespace bb {

// clang-format off
enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  Tab,
  Backspace,
  LeftShift,
  LeftControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftAlt,
  Count
};
// clang-format on

class InputService : public WorldService {
 public:
  void OnInput() override;

  struct Event {
    enum Kind { Key, Button, Pointer } kind;
    int code;
    bool down;
    float x, y;
  };
  void Queue(Event e, bool nextFrame) { (nextFrame ? later_ : pending_).push_back(e); }

  bool held[static_cast<int>(KeyCode::Count)] = {};
  bool pressed[static_cast<int>(KeyCode::Count)] = {};
  bool released[static_cast<int>(KeyCode::Count)] = {};
  bool buttonHeld[3] = {};
  bool buttonPressed[3] = {};
  bool buttonReleased[3] = {};
  Vector2 pointer;
  int frame = 0;            // input steps so far
  int keysTakenUntil = -1;  // the last input step whose keys a control took

 private:
  std::vector<Event> pending_;  // applied at the next input step
  std::vector<Event> later_;    // applied at the one after
};

namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// The back key (Escape on the desktop) was pressed this frame, and no control takes the keys.
bool BackKeyPressed();
// A control that takes the next key pressed (a key binding) says so every frame it waits: the
// keys are then its own, through the next frame, so the press that ends the wait does nothing
// else in its frame whatever order the components run in.
void TakeKeys();
bool keysTaken();
bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();

// Injection (window events, tests, the drive mode): applied at the next frame's input step.
void InjectKey(KeyCode key, bool down);
// Down in the next frame, up in the frame after: a press of exactly one frame.
void TapKey(KeyCode key);
void InjectMouseButton(int button, bool down);
void TapMouseButton(int button);
void InjectPointer(float x, float y);

// "Escape", "R", "Alpha1", ...; the window's short names ("1", "Up", "Shift", "Control", "Alt") too;
// nullopt for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);
}  // namespace Input

}  // namespace bb
