#pragma once
// The window sizes the options panel offers: 1280×720, 1600×900, 1920×1080 and
// the desktop's own size, each only when it fits the desktop (all three when
// the desktop's size is unknown), and the player's full-screen switch and
// window size put on the window.
#include <vector>

struct WindowSize {
  int width = 0, height = 0;
  bool desktop = false;  // the desktop's own size
  bool operator==(const WindowSize&) const = default;
};

// `desktopWidth` 0: the desktop's size is unknown.
std::vector<WindowSize> WindowSizeChoices(int desktopWidth, int desktopHeight);
// The choice after the window's size as it is: the next larger one, or the first when it is the
// largest.
WindowSize NextWindowSize(const std::vector<WindowSize>& choices, int width, int height);
// The size the window has, or has when it leaves full screen.
WindowSize CurrentWindowSize();
// Asks the window for the player's full-screen switch and window size.
void ApplyWindowMode();
// Stores the size as the player's and applies it, leaving full screen.
void ChooseWindowSize(const WindowSize& size);
