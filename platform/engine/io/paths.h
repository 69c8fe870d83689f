#pragma once
// Where the game keeps its files: the persistent-data folder (stores) and the
// temporary-cache folder (downloads, screenshots). XDG defaults, overridden by
// the settings' folders and by --data-dir. Both are created when missing.
#include <string>

namespace bb::Paths {

std::string PersistentDataPath();
std::string TemporaryCachePath();
// --data-dir: wins over the settings; the cache then lives in "<dir>/cache". Empty clears it.
void SetDataDirOverride(const std::string& dir);
// The folder holding the game's data files (assets): $BB_ASSETS, else "assets".
std::string AssetsPath();

}  // namespace bb::Paths
