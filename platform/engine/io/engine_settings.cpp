/*
 * Holds the one process-wide EngineSettings object and ties its fields to the key names used in
 * the settings file.
 */
#include "platform/engine/io/engine_settings.h"

namespace bb {

namespace {
EngineSettings& Global() {
  static EngineSettings s;
  return s;
}
}  // namespace

EngineSettings& EngineSettings::Get() { return Global(); }
// Assigns the defaults into the same object instead of replacing it, so references already
// obtained from Get stay valid and see the defaults.
void EngineSettings::Reset() { Global() = EngineSettings{}; }

SettingsKeys EngineSettingsKeys(EngineSettings& s) {
  return {
      TextKey("applicationIdentifier", s.applicationIdentifier),
      TextKey("version", s.version),
      IntegerKey("targetFrameRate", s.targetFrameRate),
      TextKey("languageOverride", s.languageOverride),
      TextKey("dataFolder", s.dataFolder),
      TextKey("cacheFolder", s.cacheFolder),
      NumberKey("httpTimeoutSeconds", s.httpTimeoutSeconds),
      NumberKey("httpDeadlineSeconds", s.httpDeadlineSeconds),
      ByteCountKey("httpMaxTextBytes", s.httpMaxTextBytes),
      ByteCountKey("httpMaxImageBytes", s.httpMaxImageBytes),
      ByteCountKey("httpMaxVideoBytes", s.httpMaxVideoBytes),
  };
}

}  // namespace bb
