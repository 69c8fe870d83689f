#include "app/window/window_input.h"

#include "platform/engine/app/input.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/time.h"
#include "platform/fps/player_input.h"

void WindowInputBridge::Apply(const bb::WindowInput& in, bool captured) {
  for (const std::string& k : in.keysPressed)
    if (auto key = bb::Input::KeyFromName(k)) {
      bb::Input::InjectKey(*key, true);
      held_.insert(k);
    }
  for (auto it = held_.begin(); it != held_.end();) {
    if (!in.Held(*it)) {
      if (auto key = bb::Input::KeyFromName(*it)) bb::Input::InjectKey(*key, false);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
  if (in.wheel != 0) bb::Input::TapKey(bb::KeyCode::Q);
  if (captured) {
    // Relative motion keeps a virtual pointer moving: the look reads its travel.
    x_ += in.mouseDelta.x;
    y_ += in.mouseDelta.y;
    bb::Input::InjectPointer(x_, y_);
    if (in.pointerHeld != fireHeld_) {
      bb::Input::InjectMouseButton(0, in.pointerHeld);
      fireHeld_ = in.pointerHeld;
    }
  } else if (fireHeld_) {
    // Pointer clicks belong to the interface now, never to the gun.
    bb::Input::InjectMouseButton(0, false);
    fireHeld_ = false;
  }
}

void WindowInputBridge::ReleaseAll() {
  for (const std::string& k : held_)
    if (auto key = bb::Input::KeyFromName(k)) bb::Input::InjectKey(*key, false);
  held_.clear();
  if (fireHeld_) bb::Input::InjectMouseButton(0, false);
  fireHeld_ = false;
}

bool ShouldCapturePointer(bool focused, bool adShowing) {
  if (!focused || adShowing || bb::Time::timeScale <= 0) return false;
  // Panels that leave time running (the continue countdown, pass, win, game over, the home screen)
  // need the pointer: capture only while a player could shoot.
  auto* player = bb::FindObjectOfType<bb::PlayerInput>();
  return player && player->CanShoot();
}
