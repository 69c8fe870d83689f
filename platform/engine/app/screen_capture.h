#pragma once
// The screen as a picture. The window installs a hook that returns the frame
// it has drawn (RGBA or RGB rows, top row first); without one (headless, or a
// window that cannot read back) the capture is a blank black picture of the
// screen's size, so callers always get an image of the right size.
#include <functional>
#include <optional>

#include "platform/engine/io/image.h"

namespace bb::ScreenCapture {

using Hook = std::function<std::optional<Texture>()>;

// Empty hook: back to the blank fallback.
void SetHook(Hook hook);
bool HasHook();
// Width x height x 3 (RGB, no alpha), top row first.
Texture ReadScreenRgb();

}  // namespace bb::ScreenCapture
