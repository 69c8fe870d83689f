// The localization table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/io/localization.h"

// Loads the bytes as a localization table and, if they are accepted, looks up one key in German.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (bb::Localization::LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size))) {
    bb::Localization::SetLanguage("German");
    (void)bb::Localization::Get("Home.Part1Name");
    // The language is set through a static call, so German would otherwise carry over into the
    // next input.
    bb::Localization::SetLanguage("English");
  }
  bb::Debug::ClearCaptured();
  return 0;
}
