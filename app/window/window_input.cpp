#include "app/window/window_input.h"

#include "platform/engine/app/input.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/time.h"
#include "platform/fps/key_bindings.h"
#include "platform/fps/player_input.h"

void WindowInputBridge::Apply(const bb::WindowInput& in, bool wasCaptured, bool captured) {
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
  if (in.wheel != 0) bb::Input::TapKey(bb::KeyBindings::Get(bb::KeyAction::NextWeapon));
  auto button = [&](int index, bool held, bool pressed, bool& state) {
    if (captured && wasCaptured && pressed && !state) {
      if (held) {
        bb::Input::InjectMouseButton(index, true);
        state = true;
      } else {
        bb::Input::TapMouseButton(index);  // pressed and let go within one frame: still one shot
      }
    }
    // Let go, or the pointer left for the interface: pointer clicks never reach the gun.
    if (state && (!held || !captured)) {
      bb::Input::InjectMouseButton(index, false);
      state = false;
    }
  };
  if (captured) {
    // Relative motion keeps a virtual pointer moving: the look reads its travel.
    x_ += in.mouseDelta.x;
    y_ += in.mouseDelta.y;
    bb::Input::InjectPointer(x_, y_);
  }
  button(0, in.pointerHeld, in.pointerPressed, fireHeld_);
  button(1, in.secondaryHeld, in.secondaryPressed, aimHeld_);
}

void WindowInputBridge::ReleaseAll() {
  for (const std::string& k : held_)
    if (auto key = bb::Input::KeyFromName(k)) bb::Input::InjectKey(*key, false);
  held_.clear();
  if (fireHeld_) bb::Input::InjectMouseButton(0, false);
  if (aimHeld_) bb::Input::InjectMouseButton(1, false);
  fireHeld_ = aimHeld_ = false;
}

bool ShouldCapturePointer(bool focused, bool adShowing, bool pointerAsked) {
  if (!focused || adShowing || pointerAsked || bb::Time::timeScale <= 0) return false;
  // Panels that leave time running (the continue countdown, pass, win, game over, the home screen)
  // need the pointer: capture only while a player could shoot.
  auto* player = bb::FindObjectOfType<bb::PlayerInput>();
  return player && player->CanShoot();
}
