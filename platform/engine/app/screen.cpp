/*
 * Holds the screen size, full-screen flag and sleep time-out in globals and passes requests to
 * PlatformHooks. With a window, SetResolution leaves the stored size alone until SetSize reports
 * the real one; without a window it stores the requested size itself.
 */
#include "platform/engine/app/screen.h"

#include "platform/engine/app/platform_hooks.h"
#include "platform/engine/core/log.h"

namespace bb::Screen {

namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
bool gFullScreen = false;
int gSleep = kSystemSetting;
}  // namespace

int width() { return gWidth; }
int height() { return gHeight; }
float aspect() { return gHeight > 0 ? static_cast<float>(gWidth) / static_cast<float>(gHeight) : 1.0f; }
bool fullScreen() { return gFullScreen; }

void SetResolution(int w, int h, bool full) {
  if (w <= 0 || h <= 0) {
    Debug::LogWarning("Screen: ignored a resolution of " + std::to_string(w) + "x" + std::to_string(h));
    return;
  }
  gFullScreen = full;
  // Without a window the request is the screen.
  if (!PlatformHooks::SetWindowResolution(w, h, full)) SetSize(w, h);
}

void SetSize(int w, int h) {
  // A size of zero or less is ignored, so the last good size stays.
  if (w > 0 && h > 0) {
    gWidth = w;
    gHeight = h;
  }
}

bool DesktopSize(int& w, int& h) { return PlatformHooks::DesktopSize(w, h); }

int sleepTimeout() { return gSleep; }
void SetSleepTimeout(int value) {
  gSleep = value;
  // Only kNeverSleep keeps the display awake; a time-out in seconds is stored but otherwise acts
  // like kSystemSetting.
  PlatformHooks::SetScreenSaver(value != kNeverSleep);
}

void Reset() {
  gWidth = kDefaultWidth;
  gHeight = kDefaultHeight;
  gFullScreen = false;
  gSleep = kSystemSetting;
}

}  // namespace bb::Screen
