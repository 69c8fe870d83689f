/*
 * Puts typed preferences and save values on two separate SQLite stores that open on first use.
 * Calls go through a store's mutex to its KeyValueFile, which keeps values in memory while the
 * file cannot be written. The mutex is not recursive, so LazyStore's own methods do not lock and
 * expect the caller to hold it.
 */
#include "platform/engine/io/prefs.h"

#include <mutex>

#include "platform/engine/io/key_value_file.h"
#include "platform/engine/io/paths.h"

namespace bb {

namespace {

// A store that opens its default file on first use.
struct LazyStore {
  // The room must be set before the file opens, because Open reads it.
  LazyStore(const char* name, size_t journalRoom) : defaultName(name) { file.journalRoom = journalRoom; }
  const char* defaultName;
  std::mutex mutex;
  KeyValueFile file;
  bool tried = false;
  int batchDepth = 0;
  bool batchOpen = false;  // the outermost batch began a transaction

  KeyValueFile& Use() {
    if (!tried) {
      // Set before opening, so a failed open is not repeated on each access; KeyValueFile does its
      // own retries.
      tried = true;
      file.Open(Paths::PersistentDataPath() + "/" + defaultName);
    }
    return file;
  }
  void Open(const std::string& path) {
    tried = true;
    file.Open(path);
  }
  void Close() {
    file.Close();
    // The next use opens the default file again, even if another path was open before.
    tried = false;
    // batchDepth stays as it is, because Batch objects still alive will lower it in their
    // destructors.
    batchOpen = false;
  }
};

LazyStore& Prefs() {
  static LazyStore s("prefs.sqlite", KeyValueFile::kJournalRoom);  // written at every kill and level end
  return s;
}
LazyStore& Saves() {
  static LazyStore s("savegame.sqlite", 0);  // written rarely: no journal room at open
  return s;
}

template <class T>
std::optional<T> Typed(LazyStore& store, std::string_view key) {
  std::lock_guard lock(store.mutex);
  auto v = store.Use().Get(key);
  if (!v) return std::nullopt;
  // Types must match exactly: a value written by SetInt makes GetFloat return its default, though
  // HasKey says true.
  if (auto* t = std::get_if<T>(&*v)) return *t;
  return std::nullopt;  // stored with another type
}

void Put(LazyStore& store, std::string_view key, StoredValue value) {
  std::lock_guard lock(store.mutex);
  // The result is dropped because a value that fails to reach the file is held in memory and still
  // read back.
  store.Use().Set(key, value);
}

}  // namespace

namespace PlayerPrefs {

int GetInt(std::string_view key, int defaultValue) {
  auto v = Typed<int64_t>(Prefs(), key);
  return v ? static_cast<int>(*v) : defaultValue;
}
float GetFloat(std::string_view key, float defaultValue) {
  auto v = Typed<double>(Prefs(), key);
  return v ? static_cast<float>(*v) : defaultValue;
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
  auto v = Typed<std::string>(Prefs(), key);
  return v ? *v : std::string(defaultValue);
}
void SetInt(std::string_view key, int value) { Put(Prefs(), key, static_cast<int64_t>(value)); }
void SetFloat(std::string_view key, float value) { Put(Prefs(), key, static_cast<double>(value)); }
void SetString(std::string_view key, std::string_view value) { Put(Prefs(), key, std::string(value)); }
bool HasKey(std::string_view key) {
  std::lock_guard lock(Prefs().mutex);
  return Prefs().Use().Get(key).has_value();
}
void DeleteKey(std::string_view key) {
  std::lock_guard lock(Prefs().mutex);
  Prefs().Use().Delete(key);
}
void DeleteAll() {
  std::lock_guard lock(Prefs().mutex);
  Prefs().Use().DeleteAll();
}
void Open(const std::string& file) {
  std::lock_guard lock(Prefs().mutex);
  Prefs().Open(file);
}
void Close() {
  std::lock_guard lock(Prefs().mutex);
  Prefs().Close();
}

Batch::Batch() {
  LazyStore& s = Prefs();
  std::lock_guard lock(s.mutex);
  // Nested batches share the outermost transaction. If Begin fails, batchOpen stays false and the
  // sets go out one by one. The lock is not held for the batch's lifetime, so writes from other
  // threads join it.
  if (s.batchDepth++ == 0) s.batchOpen = s.Use().Begin();
}
Batch::~Batch() {
  LazyStore& s = Prefs();
  std::lock_guard lock(s.mutex);
  // With two nested batches the depth goes 2, 1, 0, and the commit happens at 0.
  if (--s.batchDepth == 0 && s.batchOpen) {
    s.batchOpen = false;
    s.file.Commit();
  }
}
}  // namespace PlayerPrefs

namespace SaveGame {
void SaveInt(std::string_view key, int value) { Put(Saves(), key, static_cast<int64_t>(value)); }
std::optional<int> LoadInt(std::string_view key) {
  auto v = Typed<int64_t>(Saves(), key);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}
void Open(const std::string& file) {
  std::lock_guard lock(Saves().mutex);
  Saves().Open(file);
}
void Close() {
  std::lock_guard lock(Saves().mutex);
  Saves().Close();
}
}  // namespace SaveGame

namespace Stores {
bool CanSave() {
  for (LazyStore* store : {&Prefs(), &Saves()}) {
    std::lock_guard lock(store->mutex);
    // A store not yet used is skipped, so asking does not open its file.
    if (store->tried && !store->file.canSave()) return false;
  }
  return true;
}
bool RetryWrites() {
  bool all = true;
  for (LazyStore* store : {&Prefs(), &Saves()}) {
    std::lock_guard lock(store->mutex);
    // RetryWrites stands before `&& all` so that the second store is tried even when the first
    // failed.
    if (store->tried && !store->file.canSave()) all = store->file.RetryWrites() && all;
  }
  return all;
}
}  // namespace Stores

}  // namespace bb
