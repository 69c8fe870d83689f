/*
 * Folds SDL events into a WindowInput describing one frame. BeginFrame has to run before a frame's
 * events are mapped, because it clears the one-frame flags and sums that MapEvent then fills; held
 * keys and buttons last until their release event. Keys are stored by the name KeyName gives them,
 * so physical keys that share a name are one key to the reader.
 */
#include "platform/engine/render/gl/input_map.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace bb {

bool WindowInput::Pressed(const std::string& key) const {
  return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
}

void WindowInput::BeginFrame() {
  quit = focusLost = focusGained = resized = altEnterPressed = false;
  mouseDelta = {};
  wheel = 0;
  pointerPressed = pointerReleased = secondaryPressed = false;
  keysPressed.clear();
}

std::string KeyName(int k) {
  // SDL's letter keycodes run in order from 'a', so the offset carries over to capitals: SDLK_c
  // gives 'A' + 2, "C".
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this keycode and so acts as Escape.
    case SDLK_AC_BACK: return "Escape";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "Shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "Control";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_LALT:
    case SDLK_RALT: return "Alt";
    case SDLK_BACKSPACE: return "Backspace";
    // The empty name makes MapEvent skip the key altogether.
    default: return {};
  }
}

void MapEvent(const SDL_Event& e, WindowInput& in) {
  switch (e.type) {
    case SDL_QUIT: in.quit = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.focusLost = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) in.focusGained = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        in.resized = true;
      break;
    case SDL_KEYDOWN: {
      std::string name = KeyName(e.key.keysym.sym);
      if (name.empty()) break;
      // Auto-repeat sends more key-down events while a key stays down; only the first counts as a
      // press.
      if (!e.key.repeat) in.keysPressed.push_back(name);
      // Alt counts from the event's own modifiers or from the held set. Keypad Enter works too, as
      // it shares the name, and "Return" still stays in keysPressed.
      if (!e.key.repeat && name == "Return" && ((e.key.keysym.mod & KMOD_ALT) != 0 || in.Held("Alt")))
        in.altEnterPressed = true;
      in.keysHeld.insert(name);
      break;
    }
    case SDL_KEYUP: {
      std::string name = KeyName(e.key.keysym.sym);
      if (!name.empty()) in.keysHeld.erase(name);
      break;
    }
    case SDL_MOUSEMOTION:
      // Several motions in one frame add up (3 then 4 pixels gives 7), while the pointer keeps
      // just the last position.
      in.mouseDelta = in.mouseDelta + Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
      in.pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
      in.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (e.button.button == SDL_BUTTON_LEFT) {
        // A click that begins and ends within one frame leaves both pointerPressed and
        // pointerReleased set with pointerHeld false, so readers must not rely on the held flag to
        // notice it.
        in.pointerPressed = true;
        in.pointerHeld = true;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        in.secondaryPressed = true;
        in.secondaryHeld = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      in.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (e.button.button == SDL_BUTTON_LEFT) {
        in.pointerReleased = true;
        in.pointerHeld = false;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        in.secondaryHeld = false;
      }
      break;
    case SDL_MOUSEWHEEL:
      // With flipped scrolling SDL reports the opposite sign; negating it keeps up positive.
      in.wheel += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    default: break;
  }
}

}  // namespace bb
