/*
 * Carries out desktop requests through SDL when its header is found at build time; otherwise the
 * same functions just return false. Each SDL version first checks that the subsystem it needs was
 * initialized, so calls before the window exists fail quietly. The window functions act on the
 * window whose GL context is current.
 */
#include "platform/engine/app/platform_hooks.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#define BB_HAVE_SDL 1
#endif

#include <algorithm>
#include <vector>

namespace bb::PlatformHooks {

#ifdef BB_HAVE_SDL

bool SetClipboardText(const std::string& text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

bool Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
  // Controllers stay open: closing one stops its rumble.
  static std::vector<SDL_GameController*> open;
  bool any = false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Finds a controller that is already open, so each one is opened on first use and later calls
    // reuse it.
    SDL_GameController* c = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!c) {
      c = SDL_GameControllerOpen(i);
      if (c) open.push_back(c);
    }
    if (!c) continue;
    // SDL takes motor strength as 0 to 65535: 0.25 becomes 16383, and anything above 1 is held at
    // 65535. Without the clamp an out-of-range float would not fit the Uint16.
    auto level = [](float f) { return static_cast<Uint16>(std::clamp(f, 0.0f, 1.0f) * 65535.0f); };
    if (SDL_GameControllerRumble(c, level(lowFrequency), level(highFrequency), static_cast<Uint32>(milliseconds)) == 0)
      any = true;
  }
  return any;
}

bool SetWindowResolution(int width, int height, bool fullScreen) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  if (!w) return false;
  // Leaves or enters full screen before sizing, so the size applies to a normal window. Desktop
  // full screen uses the desktop's own size, so width and height are not used then.
  SDL_SetWindowFullscreen(w, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullScreen) SDL_SetWindowSize(w, width, height);
  return true;
}

// The outputs are written only on success, so the caller's values survive a failure. With no
// current window, or when its display index is negative (an SDL error), display 0 is used.
bool DesktopSize(int& width, int& height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(w ? std::max(0, SDL_GetWindowDisplayIndex(w)) : 0, &mode) != 0) return false;
  if (mode.w <= 0 || mode.h <= 0) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

bool SetScreenSaver(bool allowed) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
  return true;
}

#else  // headless build: no window, no devices

bool SetClipboardText(const std::string&) { return false; }
bool Rumble(float, float, int) { return false; }
bool SetWindowResolution(int, int, bool) { return false; }
bool DesktopSize(int&, int&) { return false; }
bool SetScreenSaver(bool) { return false; }

#endif

}  // namespace bb::PlatformHooks
