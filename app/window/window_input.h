#pragma once
// The window's keys and mouse handed to the engine's input, and when the
// pointer is captured for looking around.
#include <set>
#include <string>

#include "platform/engine/render/gl/input_map.h"

class WindowInputBridge {
 public:
  // Keys and buttons as presses and releases; the mouse's motion as a pointer
  // that keeps moving while captured; the wheel as the next-weapon key.
  void Apply(const bb::WindowInput& in, bool captured);
  // Lets go of every key and button (focus lost, capture released).
  void ReleaseAll();

 private:
  std::set<std::string> held_;
  bool fireHeld_ = false;
  float x_ = 0, y_ = 0;
};

// Captured while the player can shoot; released whenever a panel stops time or
// turns the shoot area off, an ad card is up or the window is not focused.
bool ShouldCapturePointer(bool focused, bool adShowing);
