#pragma once
// The game's scenes registered for a headless benchmark, with the repository's
// data files wherever the benchmark is run from and stores in a temporary folder.
// BB_LOG=1 echoes the engine's log to stderr.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/launch/game_start.h"
#include "platform/engine/core/log.h"
#include "platform/engine/io/paths.h"
#include "platform/engine/io/prefs.h"
#include "scenes/all_scenes.h"

// Once per program; `dataDir` names the stores' folder under the temporary one.
inline void PrepareScenes(const char* dataDir) {
  static bool done = false;
  if (done) return;
  done = true;
  if (std::getenv("BB_LOG")) bb::Debug::SetEcho(true);
  if (!std::getenv("BB_ASSETS")) setenv("BB_ASSETS", BB_BENCH_ASSETS, 0);
  std::string dir = (std::filesystem::temp_directory_path() / dataDir).string();
  bb::Paths::SetDataDirOverride(dir);
  bb::PlayerPrefs::Open(dir + "/prefs.sqlite");
  DefineGameLayers();
  RegisterAllScenes();
}
