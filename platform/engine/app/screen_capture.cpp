/*
 * Returns the window's frame as RGB through an installable hook, and falls back to a blank picture
 * when there is no hook or the frame is missing, invalid or not 3 or 4 channels.
 */
#include "platform/engine/app/screen_capture.h"

#include "platform/engine/app/screen.h"
#include "platform/engine/core/log.h"

namespace bb::ScreenCapture {

namespace {
Hook& TheHook() {
  static Hook hook;
  return hook;
}

Texture Blank() { return Texture(Screen::width(), Screen::height(), 3); }

// Copies the first three channels of each pixel and skips the rest: in RGBA, pixel 2 starts at
// index 8 and lands at index 6.
Texture ToRgb(const Texture& t) {
  if (t.channels == 3) return t;
  Texture out(t.width, t.height, 3);
  size_t n = static_cast<size_t>(t.width) * t.height;
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) out.pixels[i * 3 + c] = t.pixels[i * t.channels + c];
  return out;
}
}  // namespace

void SetHook(Hook hook) { TheHook() = std::move(hook); }
bool HasHook() { return static_cast<bool>(TheHook()); }

Texture ReadScreenRgb() {
  if (!TheHook()) return Blank();
  std::optional<Texture> frame = TheHook()();
  if (!frame || !frame->valid() || (frame->channels != 3 && frame->channels != 4)) {
    Debug::LogWarning("ScreenCapture: the window gave no frame; using a blank picture");
    return Blank();
  }
  return ToRgb(*frame);
}

}  // namespace bb::ScreenCapture
