/*
 * Keeps the quit flag and frame rate in process-wide globals, so both work with or without a
 * current world. Quit sets the flag and also tells the current world, and the flag stays set
 * across worlds until ResetQuit. The language, identifier and version are read from EngineSettings
 * on each call.
 */
#include "platform/engine/app/application.h"

#include <cstdlib>
#include <optional>

#include "platform/engine/core/log.h"
#include "platform/engine/core/world.h"
#include "platform/engine/io/engine_settings.h"

namespace bb::Application {

namespace {
bool gQuit = false;
// Empty until SetTargetFrameRate is called, so the settings' value shows through; any number set
// later wins, including -1 or 0.
std::optional<int> gFrameRate;
}  // namespace

void Quit() {
  gQuit = true;
  if (auto* w = World::CurrentOrNull()) w->RequestQuit();
}
bool isQuitRequested() { return gQuit; }
void ResetQuit() { gQuit = false; }

SystemLanguage systemLanguage() {
  const std::string& forced = EngineSettings::Get().languageOverride;
  if (!forced.empty()) {
    SystemLanguage l = SystemLanguageFromLocale(forced);
    if (l != SystemLanguage::Unknown) return l;
    Debug::LogWarning("Language override \"" + forced + "\" is not a known language; using the system's");
  }
  // The first variable with a non-empty first entry decides, even when it maps to Unknown.
  // LANGUAGE="de:en" gives "de"; ":en" has an empty first entry, so LC_ALL is tried next.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string first(v);
    first = first.substr(0, first.find(':'));  // LANGUAGE lists several
    if (!first.empty()) return SystemLanguageFromLocale(first);
  }
  return SystemLanguage::Unknown;
}

const std::string& identifier() { return EngineSettings::Get().applicationIdentifier; }
const std::string& version() { return EngineSettings::Get().version; }

int targetFrameRate() { return gFrameRate ? *gFrameRate : EngineSettings::Get().targetFrameRate; }
void SetTargetFrameRate(int fps) { gFrameRate = fps; }

}  // namespace bb::Application
