#pragma once
// What the desktop window does for the application services: clipboard,
// controller rumble and window size. Each call returns false when there is no
// window or device, and the service then only records the request.
#include <string>

namespace bb::PlatformHooks {

bool SetClipboardText(const std::string& text);
// Rumbles every open game controller; false when there is none.
bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
bool SetWindowResolution(int width, int height, bool fullScreen);
// The size of the desktop the window is on.
bool DesktopSize(int& width, int& height);
// Lets the display sleep (or keeps it awake).
bool SetScreenSaver(bool allowed);

}  // namespace bb::PlatformHooks
