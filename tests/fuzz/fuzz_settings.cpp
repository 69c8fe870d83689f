// The settings file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/settings/settings.h"
#include "platform/engine/core/log.h"

// Loads the bytes as settings JSON, then resets the settings and the captured log so that each
// input starts afresh.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bb::Settings::LoadJson(std::string(reinterpret_cast<const char*>(data), size));
  bb::Settings::Reset();
  bb::Debug::ClearCaptured();
  return 0;
}
