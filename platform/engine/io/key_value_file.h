#pragma once
// One SQLite file of typed key-value pairs (WAL journal). Each Set is its own
// transaction, committed with a full sync, so it is on disk when it returns;
// between Begin and Commit the sets are one transaction, on disk at Commit.
// A file that is corrupt, not a database, a folder, or a database of another
// shape is moved aside with a time stamp and a fresh, empty store is started
// in its place. A store that cannot be written (read-only folder, full disk,
// locked by another process) is read as it is; the values set meanwhile are
// kept in memory, read back from there, and written when a later try succeeds.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace bb {

using StoredValue = std::variant<int64_t, double, std::string>;

class KeyValueFile {
 public:
  KeyValueFile() = default;
  ~KeyValueFile();
  KeyValueFile(const KeyValueFile&) = delete;
  KeyValueFile& operator=(const KeyValueFile&) = delete;

  // `fullSync` false trades the durability promise for speed (measured in bench_io).
  bool Open(const std::string& path, bool fullSync = true);
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // False while values are held in memory because the file cannot be written.
  bool canSave() const { return unsaved_.empty() && !clearPending_ && writable_; }
  size_t unsavedCount() const { return unsaved_.size(); }
  // Tries the held values again now (Set tries at most every kRetrySeconds).
  bool RetryWrites();

  // The value set last, whether it reached the file or not.
  std::optional<StoredValue> Get(std::string_view key);
  // True when the value is on disk; false when it is only held in memory.
  bool Set(std::string_view key, const StoredValue& value);
  bool Delete(std::string_view key);
  bool DeleteAll();
  // One transaction for what follows, up to Commit (which also ends it when it fails).
  bool Begin();
  bool Commit();

  static constexpr double kRetrySeconds = 2.0;
  // The journal's room made at open for a store of an earlier run (about 120 commits of one page);
  // `journalRoom` 0 makes none (a store written rarely is not worth the sync at open).
  static constexpr size_t kJournalRoom = 512 * 1024;
  size_t journalRoom = kJournalRoom;

 private:
  enum class OpenResult { Ok, Corrupt, Failed };
  OpenResult TryOpen(bool fullSync);
  bool OpenReadOnly();
  bool Prepare(bool readOnly);
  void StartJournal();
  void LogFailure(const char* what);
  // Starts holding values in memory; one log line per time it happens.
  void Hold(const std::string& why);
  bool WriteHeld();
  // A batch that cannot reach the file: its values join the held ones, so none is lost.
  void HoldBatch(const std::string& why);
  std::optional<StoredValue> ReadFile(std::string_view key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::string path_;
  bool fullSync_ = true;
  bool writable_ = false;
  // Values not yet on disk (nothing: deleted), and whether everything before them was cleared.
  std::map<std::string, std::optional<StoredValue>, std::less<>> unsaved_;
  bool clearPending_ = false;
  // What the open batch has set (or cleared) so far, for when its commit fails.
  bool inBatch_ = false;
  bool batchCleared_ = false;
  std::map<std::string, std::optional<StoredValue>, std::less<>> batch_;
  std::chrono::steady_clock::time_point nextRetry_{};
};

// "<path>.corrupt-YYYYMMDD-HHMMSS" (local wall clock), the name a bad file is moved to.
std::string CorruptFileName(const std::string& path);

}  // namespace bb
