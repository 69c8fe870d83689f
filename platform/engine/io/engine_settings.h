#pragma once
// What the engine takes from the settings file: the application's identity and
// frame rate, its language and folders, and the HTTP limits. The game loads the
// file and fills these along with its own settings.
#include <cstdint>
#include <string>

#include "platform/engine/io/settings_reader.h"

namespace bb {

struct EngineSettings {
  std::string applicationIdentifier = "com.boneblast.game";
  std::string version = "1.0.0";
  int targetFrameRate = 60;
  std::string languageOverride;  // a language name ("German") or a locale ("de_DE"); empty: the system's
  std::string dataFolder;        // empty: the XDG data folder
  std::string cacheFolder;       // empty: the XDG cache folder (or <dataFolder>/cache)

  double httpTimeoutSeconds = 10.0;  // per connect and per read; clamped to 0.1-300 s
  // A whole request (connection, redirects, headers, body) ends after this long; clamped to 0.1-3600 s.
  double httpDeadlineSeconds = 60.0;
  // The largest body taken per kind of download; a bigger one is refused.
  int64_t httpMaxTextBytes = 64 * 1024;
  int64_t httpMaxImageBytes = 4 * 1024 * 1024;
  int64_t httpMaxVideoBytes = 64 * 1024 * 1024;

  // The process-wide values.
  static EngineSettings& Get();
  // Back to the compiled-in defaults.
  static void Reset();
};

// The settings-file keys that fill `into`.
SettingsKeys EngineSettingsKeys(EngineSettings& into);

}  // namespace bb
