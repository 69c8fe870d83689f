#include "app/window/device_events.h"

#include <SDL.h>

namespace {

// The instance id a scripted gamepad's events carry (no real device has it).
constexpr SDL_JoystickID kScriptedPad = 9000;

SDL_Keycode KeyFor(const std::string& name) {
  if (name == "Alt") return SDLK_LALT;
  if (name == "Shift") return SDLK_LSHIFT;
  if (name == "Control") return SDLK_LCTRL;
  if (name == "Up" || name == "UpArrow") return SDLK_UP;
  if (name == "Down" || name == "DownArrow") return SDLK_DOWN;
  if (name == "Left" || name == "LeftArrow") return SDLK_LEFT;
  if (name == "Right" || name == "RightArrow") return SDLK_RIGHT;
  return SDL_GetKeyFromName(name.c_str());
}

}  // namespace

std::string PushDeviceEvent(const nlohmann::json& j, SDL_Window* window) {
  const std::string type = j.value("type", "");
  SDL_Event e{};
  Uint32 windowId = window ? SDL_GetWindowID(window) : 0;
  int w = 1, h = 1;
  if (window) SDL_GetWindowSize(window, &w, &h);
  auto x = static_cast<float>(j.value("x", 0.0));
  auto y = static_cast<float>(j.value("y", 0.0));
  if (type == "mouse_move") {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
  } else if (type == "mouse_down" || type == "mouse_up") {
    e.type = type == "mouse_down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = j.value("button", "left") == "right" ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = type == "mouse_down" ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
  } else if (type == "key_down" || type == "key_up") {
    SDL_Keycode key = KeyFor(j.value("key", ""));
    if (key == SDLK_UNKNOWN) return "unknown key: " + j.value("key", "");
    e.type = type == "key_down" ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = type == "key_down" ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = j.value("alt", false) ? KMOD_LALT : KMOD_NONE;
  } else if (type == "finger_down" || type == "finger_move" || type == "finger_up") {
    e.type = type == "finger_down" ? SDL_FINGERDOWN : type == "finger_up" ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(j.value("id", 1.0));
    e.tfinger.x = x / static_cast<float>(w > 0 ? w : 1);
    e.tfinger.y = y / static_cast<float>(h > 0 ? h : 1);
    e.tfinger.pressure = type == "finger_up" ? 0.0f : 1.0f;
    e.tfinger.windowID = windowId;
  } else if (type == "pad_down" || type == "pad_up") {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(j.value("button", "").c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return "unknown gamepad button: " + j.value("button", "");
    e.type = type == "pad_down" ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kScriptedPad;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = type == "pad_down" ? SDL_PRESSED : SDL_RELEASED;
  } else if (type == "pad_axis") {
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(j.value("axis", "").c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return "unknown gamepad axis: " + j.value("axis", "");
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kScriptedPad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(j.value("value", 0.0) * 32767.0);
  } else if (type == "pad_added" || type == "pad_removed") {
    e.type = type == "pad_added" ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = type == "pad_added" ? -1 : kScriptedPad;  // no device index to open: a scripted pad
  } else {
    return "unknown event type: " + type;
  }
  e.common.timestamp = SDL_GetTicks();
  if (SDL_PushEvent(&e) < 0) return std::string("the event queue refused: ") + SDL_GetError();
  return "";
}
