/*
 * Picks the data, cache and asset folders from the override, the engine settings and the
 * environment. The first source that gives a non-empty folder wins, and the data and cache folders
 * are created on each request. The mutex guards just the override and is released before settings
 * or disk are touched.
 */
#include "platform/engine/io/paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/engine/core/log.h"
#include "platform/engine/io/engine_settings.h"

namespace bb::Paths {

namespace {

std::mutex gMutex;
std::string gOverride;

constexpr const char* kAppFolder = "boneblast";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// $XDG_<kind>_HOME/boneblast, else ~/<fallback>/boneblast, else a folder under /tmp.
std::string XdgFolder(const char* xdgVar, const char* homeFallback) {
  std::string base = Env(xdgVar);
  // A relative XDG value is ignored, as the XDG convention asks. With HOME=/home/u, the data
  // folder becomes /home/u/.local/share/boneblast.
  if (base.empty() || base[0] != '/') {
    std::string home = Env("HOME");
    if (home.empty()) return (std::filesystem::temp_directory_path() / kAppFolder).string();
    base = home + "/" + homeFallback;
  }
  return base + "/" + kAppFolder;
}

std::string Ensure(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failure is logged and the path still returned, so callers meet the error when they use the
  // folder.
  if (ec) Debug::LogError("Paths: cannot create " + dir + ": " + ec.message());
  return dir;
}

}  // namespace

void SetDataDirOverride(const std::string& dir) {
  std::lock_guard lock(gMutex);
  gOverride = dir;
}

std::string PersistentDataPath() {
  std::string dir;
  {
    std::lock_guard lock(gMutex);
    dir = gOverride;
  }
  if (dir.empty()) dir = EngineSettings::Get().dataFolder;
  if (dir.empty()) dir = XdgFolder("XDG_DATA_HOME", ".local/share");
  return Ensure(dir);
}

std::string TemporaryCachePath() {
  std::string dir;
  {
    std::lock_guard lock(gMutex);
    if (!gOverride.empty()) dir = gOverride + "/cache";
  }
  const EngineSettings& s = EngineSettings::Get();
  if (dir.empty()) dir = s.cacheFolder;
  // A configured data folder takes the cache along unless cacheFolder is set: /srv/d gives
  // /srv/d/cache.
  if (dir.empty() && !s.dataFolder.empty()) dir = s.dataFolder + "/cache";
  if (dir.empty()) dir = XdgFolder("XDG_CACHE_HOME", ".cache");
  return Ensure(dir);
}

std::string AssetsPath() {
  std::string dir = Env("BB_ASSETS");
  return dir.empty() ? std::string("assets") : dir;
}

}  // namespace bb::Paths
