// A store file as it may be found on disk: the bytes become prefs.sqlite and
// the store is opened and read (a bad file is moved aside, then removed here).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/io/key_value_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bb_fuzz_store_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    bb::KeyValueFile store;
    store.Open(path);
    for (const char* key : {"passedLevel", "part1Map1Star", "LookSensitivity", "NoAdsStartTime", ""}) {
      if (auto v = store.Get(key)) (void)v->index();
    }
    store.Set("passedLevel", int64_t{12});
  }
  bb::Debug::ClearCaptured();
  return 0;
}
