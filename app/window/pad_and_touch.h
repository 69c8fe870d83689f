#pragma once
// The window's gamepads and fingers handed to the game. Gamepads (SDL's game
// controller API, hot-plugged) go to the engine's Gamepad state; their
// shoulder, trigger, Start and Back buttons tap the bound keys of the head-up
// display's buttons (so they press the same buttons); while no player can
// shoot, the D-pad or left stick (or the arrow keys and Tab) move a focus over
// the buttons on screen, ringed on screen; A (or Return) presses it and B is
// the back key. Fingers press interface buttons first;
// elsewhere they work the level's touch areas (left half moves, right half
// looks and fires). The last device used names itself for the key hints.
#include <map>

#include "platform/engine/core/engine.h"

union SDL_Event;

class PadAndTouch {
 public:
  void OnEvent(const SDL_Event& e, bb::World& world, int drawableWidth, int drawableHeight);
  // Once a frame after the events: focus moves and presses from the pad's and the keys' state.
  void Update(bb::World& world);
  // Every pad let go and every finger lifted (focus lost).
  void ReleaseAll();

 private:
  void MoveFocus(bb::World& world, bb::Vector2 direction);
  std::map<long long, bb::Ref<bb::Component>> fingers_;  // finger -> touch area or widget it pressed
  std::map<long long, bool> fingerOnWidget_;
  bb::Ref<bb::Component> focus_;
  int pads_ = 0;
  float lastStickX_ = 0, lastStickY_ = 0;
  bool triggerDown_ = false;
  float stickStepX_ = 0, stickStepY_ = 0;
};
