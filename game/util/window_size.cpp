/*
 * Builds the list of window sizes, steps through it and applies the player's choice to the screen.
 * The choice lives in PlayerOptions and ApplyWindowMode reads it from there, so it must be stored
 * first. A stored size counts only when both sides are above 0.
 */
#include "game/util/window_size.h"

#include "game/util/player_options.h"
#include "platform/engine/app/screen.h"

using namespace bb;

std::vector<WindowSize> WindowSizeChoices(int desktopWidth, int desktopHeight) {
  const bool known = desktopWidth > 0 && desktopHeight > 0;
  std::vector<WindowSize> out;
  for (WindowSize s : {WindowSize{1280, 720}, WindowSize{1600, 900}, WindowSize{1920, 1080}}) {
    // On a 1600×900 desktop, 1280×720 is kept, 1600×900 is left to the flagged desktop entry below
    // and 1920×1080 is too large.
    const bool fits = !known || (s.width <= desktopWidth && s.height <= desktopHeight);
    const bool sameAsDesktop = known && s.width == desktopWidth && s.height == desktopHeight;
    if (fits && !sameAsDesktop) out.push_back(s);
  }
  if (known) out.push_back({desktopWidth, desktopHeight, true});
  return out;
}

WindowSize NextWindowSize(const std::vector<WindowSize>& choices, int width, int height) {
  if (choices.empty()) return {width, height};
  // Sizes compare by area, which finds the next larger one because WindowSizeChoices lists them in
  // ascending order: from 1280×720 (921600) to 1600×900 (1440000).
  const long area = static_cast<long>(width) * height;
  for (const WindowSize& c : choices)
    if (static_cast<long>(c.width) * c.height > area) return c;
  return choices.front();
}

WindowSize CurrentWindowSize() {
  if (Screen::fullScreen() && PlayerOptions::windowWidth > 0 && PlayerOptions::windowHeight > 0)
    return {PlayerOptions::windowWidth, PlayerOptions::windowHeight};
  return {Screen::width(), Screen::height()};
}

void ApplyWindowMode() {
  WindowSize s = CurrentWindowSize();
  if (PlayerOptions::windowWidth > 0 && PlayerOptions::windowHeight > 0)
    s = {PlayerOptions::windowWidth, PlayerOptions::windowHeight};
  Screen::SetResolution(s.width, s.height, PlayerOptions::fullScreen);
}

void ChooseWindowSize(const WindowSize& size) {
  // A size is for a window: choosing one leaves full screen.
  PlayerOptions::SetFullScreen(false);
  PlayerOptions::SetWindowSize(size.width, size.height);
  ApplyWindowMode();
}
