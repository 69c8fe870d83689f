#pragma once
// The screen: size in pixels, full-screen requests and the sleep time-out.
// Headless, the size is a fixed default and requests are only recorded; the
// window reports its real size through SetSize.
namespace bb::Screen {

constexpr int kNeverSleep = -1;
constexpr int kSystemSetting = -2;

int width();
int height();
// width / height (1 when the height is 0).
float aspect();
bool fullScreen();
// Asks for a resolution (and full screen); the window applies it when there is one.
void SetResolution(int width, int height, bool fullScreen);
// The window's actual size.
void SetSize(int width, int height);
// The desktop's size; false without a window (or one that cannot tell).
bool DesktopSize(int& width, int& height);
int sleepTimeout();
void SetSleepTimeout(int value);  // seconds, kNeverSleep or kSystemSetting
void Reset();

}  // namespace bb::Screen
