// Remote configuration values as a server sends them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/analytics/remote_config.h"

// Parses the bytes as remote configuration values; a rejected input is an ordinary outcome, so the
// error text is not looked at.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto values = bb::analytics::ParseRemoteConfig(std::string(reinterpret_cast<const char*>(data), size), &error);
  // Taking both sizes touches each key and value of an accepted result.
  if (values)
    for (auto& [key, value] : *values) (void)(key.size() + value.size());
  return 0;
}
