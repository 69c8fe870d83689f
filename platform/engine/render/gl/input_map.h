#pragma once
// Window events turned into one frame's plain input: named keys, mouse motion
// and buttons, wheel, focus and size changes. The game's input service reads
// this; nothing here knows what a key does in the game.
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"

union SDL_Event;

namespace bb {

struct WindowInput {
  bool quit = false;
  bool focusLost = false;
  bool focusGained = false;
  bool resized = false;
  Vector2 mouseDelta;                    // pixels this frame (relative mode included)
  float wheel = 0;                       // notches, up positive
  Vector2 pointer;                       // pixels from the top-left
  bool pointerPressed = false;           // left button went down this frame
  bool pointerReleased = false;          // left button went up this frame
  bool pointerHeld = false;              // left button is down
  bool secondaryPressed = false;         // right button went down this frame
  bool secondaryHeld = false;            // right button is down
  bool altEnterPressed = false;          // Return went down with Alt held (the full-screen switch)
  std::vector<std::string> keysPressed;  // went down this frame, in order ("Escape", "R", "W", ...)
  std::set<std::string> keysHeld;

  bool Pressed(const std::string& key) const;
  bool Held(const std::string& key) const { return keysHeld.count(key) > 0; }
  // Per-frame parts cleared; held state and pointer position kept.
  void BeginFrame();
};

// The game's name for a key ("Escape", "Space", "Return", letters and digits
// as capitals); empty for keys the game does not name.
std::string KeyName(int sdlKeycode);

// Folds one event into `input`.
void MapEvent(const SDL_Event& event, WindowInput& input);

}  // namespace bb
