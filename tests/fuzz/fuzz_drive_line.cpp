// Drive-mode command lines, against an empty world with a few frames to step.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/drive/driver.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"
#include "support/test_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bb::TestWorld tw;
  int frames = 0;
  // A command may step at most a few frames: then the run "ends".
  drive::DriveHooks hooks;
  hooks.stepFrame = [&] {
    if (++frames > 8) return false;
    tw.world().Step(tw.fixedDelta());
    return true;
  };
  drive::Driver driver(hooks);
  (void)driver.ExecuteLine(std::string_view(reinterpret_cast<const char*>(data), size));
  bb::Clock::Reset();
  bb::Debug::ClearCaptured();
  return 0;
}
