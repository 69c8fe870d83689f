#pragma once
// The preference store (key -> int | float | string) and the save-game store
// (key -> int), both SQLite files in the persistent-data folder.
// Write-through: a Set is on disk when it returns. When a store cannot be
// written, its values stay readable and the run's new values are held in
// memory until a retry writes them (see KeyValueFile).
#include <optional>
#include <string>
#include <string_view>

namespace bb {

namespace PlayerPrefs {
// Reading a key stored with another type gives the default, as engines do.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Opens (or creates) the store at `file`; the default is "<data>/prefs.sqlite".
// A corrupt file is moved aside with a time stamp and a fresh store is started.
void Open(const std::string& file);
void Close();

// The sets made while one lives (nested ones included) are one transaction,
// written with one sync when the outermost ends: for the many keys a level's
// end saves in one frame. Durable when the batch ends instead of at each set.
class Batch {
 public:
  Batch();
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
};
}  // namespace PlayerPrefs

namespace SaveGame {
void SaveInt(std::string_view key, int value);
std::optional<int> LoadInt(std::string_view key);  // nullopt when absent
void Open(const std::string& file);                // default "<data>/savegame.sqlite"
void Close();
}  // namespace SaveGame

namespace Stores {
// False while either store holds values it could not write.
bool CanSave();
// Tries the held values of both stores again; true when nothing is held any more.
bool RetryWrites();
}  // namespace Stores

}  // namespace bb
