#pragma once
// The window's keys and mouse handed to the engine's input, and when the
// pointer is captured for looking around.
#include <set>
#include <string>

#include "platform/engine/render/gl/input_map.h"

class WindowInputBridge {
 public:
  // Keys and buttons as presses and releases; the mouse's motion as a pointer
  // that keeps moving while captured; the wheel as the next-weapon key. The
  // buttons reach the player only when pressed while the pointer was captured
  // before and after this frame's events: a click that closed a panel, or one
  // held on from a free pointer, never fires.
  void Apply(const bb::WindowInput& in, bool wasCaptured, bool captured);
  // Lets go of every key and button (focus lost, capture released).
  void ReleaseAll();

 private:
  std::set<std::string> held_;
  bool fireHeld_ = false;
  bool aimHeld_ = false;
  float x_ = 0, y_ = 0;
};

// Captured while the player can shoot; released whenever a panel stops time or
// turns the shoot area off, an ad card is up, the window is not focused or the
// player holds Alt to reach the head-up display's buttons with the pointer.
bool ShouldCapturePointer(bool focused, bool adShowing, bool pointerAsked = false);
