#pragma once
// Window tests run on machines without an X server.
#include <cstdlib>

namespace bbtest {

// No X server: SDL's offscreen driver (Mesa EGL) gives the same frames.
inline void UseOffscreenVideoWithoutDisplay() {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace bbtest
