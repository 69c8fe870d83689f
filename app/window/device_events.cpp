/*
 * Turns one JSON description of an input into an SDL event, or into a state change on a virtual
 * gamepad. Mouse, key and finger descriptions fill an event that is pushed at the end. Gamepad
 * buttons and axes take one of two routes: while a virtual pad is attached its raw state is set
 * and SDL makes the events, otherwise an event is built under the scripted instance id. An empty
 * string means success, any other result is the reason for refusal.
 */
#include "app/window/device_events.h"

#include <SDL.h>

namespace {

// The instance id a scripted gamepad's events carry (no real device has it).
constexpr SDL_JoystickID kScriptedPad = 9000;

// The short names come first because SDL calls the modifiers "Left Alt" and so on and would not
// find plain "Alt". A name SDL does not know either comes back as SDLK_UNKNOWN, which the caller
// turns into an error.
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

// The virtual gamepad SDL plays as a real one: its state goes through SDL's own game-controller
// mapping and events, hot-plug included.
struct VirtualPad {
  int index = -1;
  // Non-null only while the pad is attached and open, so attaching, detaching and the button and
  // axis branches all test this one field.
  SDL_Joystick* joystick = nullptr;
} gVirtual;

std::string AttachVirtualPad() {
  if (gVirtual.joystick) return "";
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return std::string("no game controllers: ") + SDL_GetError();
  // A script's window may never get the focus (SDL's offscreen driver): its pad is heard regardless.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // With all the bits set, raw button or axis n is SDL's controller button or axis n, so the enum
  // values can be passed on unchanged. Six axes, for instance, give the mask 63.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Virtual gamepad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return std::string("no virtual gamepad: ") + SDL_GetError();
  SDL_Joystick* j = SDL_JoystickOpen(index);
  if (!j) {
    SDL_JoystickDetachVirtual(index);
    return std::string("the virtual gamepad does not open: ") + SDL_GetError();
  }
  gVirtual = {index, j};
  return "";
}

void DetachVirtualPad() {
  if (!gVirtual.joystick) return;
  // The device index may have moved with other pads; the open joystick knows its own.
  SDL_JoystickID id = SDL_JoystickInstanceID(gVirtual.joystick);
  // The instance id has to be read before this close, as the handle is not valid afterwards.
  SDL_JoystickClose(gVirtual.joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id && SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
  gVirtual = {};
}

}  // namespace

std::string PushDeviceEvent(const nlohmann::json& j, SDL_Window* window) {
  const std::string type = j.value("type", "");
  SDL_Event e{};
  Uint32 windowId = window ? SDL_GetWindowID(window) : 0;
  // Sizes of 1 leave finger coordinates undivided when there is no window: 0.5 stays 0.5.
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
    // SDL gives fingers as fractions of the window, so an x of 320 in a window 640 wide becomes
    // 0.5.
    e.tfinger.x = x / static_cast<float>(w > 0 ? w : 1);
    e.tfinger.y = y / static_cast<float>(h > 0 ? h : 1);
    e.tfinger.pressure = type == "finger_up" ? 0.0f : 1.0f;
    e.tfinger.windowID = windowId;
  } else if (type == "pad_attach") {
    return AttachVirtualPad();
  } else if (type == "pad_detach") {
    DetachVirtualPad();
    return "";
  } else if (type == "pad_down" || type == "pad_up") {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(j.value("button", "").c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return "unknown gamepad button: " + j.value("button", "");
    if (gVirtual.joystick) {
      // This stores the state; SDL applies it at its next joystick update and queues the
      // controller event then, so nothing is pushed here.
      SDL_JoystickSetVirtualButton(gVirtual.joystick, b, type == "pad_down" ? SDL_PRESSED : SDL_RELEASED);
      return "";
    }
    e.type = type == "pad_down" ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kScriptedPad;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = type == "pad_down" ? SDL_PRESSED : SDL_RELEASED;
  } else if (type == "pad_axis") {
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(j.value("axis", "").c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return "unknown gamepad axis: " + j.value("axis", "");
    if (gVirtual.joystick) {
      const double v = j.value("value", 0.0);
      // A trigger's raw axis rests at the bottom of its range.
      const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      // A trigger's 0..1 is spread over the whole raw range: 0 gives -32768 and 1 gives 32767. A
      // stick's -1..1 gives -32767..32767. Nothing clamps the value, so the script has to keep
      // within those ranges.
      const double raw = trigger ? -32768.0 + v * 65535.0 : v * 32767.0;
      SDL_JoystickSetVirtualAxis(gVirtual.joystick, a, static_cast<Sint16>(raw));
      return "";
    }
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kScriptedPad;
    e.caxis.axis = static_cast<Uint8>(a);
    // Controller events report a trigger at rest as 0, unlike the raw axis above, so one scale
    // serves sticks and triggers.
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
