#pragma once
// One SQLite file of typed key-value pairs (WAL journal). Each Set is its own
// transaction, committed with a full sync, so it is on disk when it returns.
// A file that is corrupt or not a database is moved aside with a time stamp
// and a fresh, empty store is started in its place.
#include <cstdint>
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

  std::optional<StoredValue> Get(std::string_view key);
  bool Set(std::string_view key, const StoredValue& value);
  bool Delete(std::string_view key);
  bool DeleteAll();

 private:
  enum class OpenResult { Ok, Corrupt, Failed };
  OpenResult TryOpen(bool fullSync);
  bool Prepare();
  void LogFailure(const char* what);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::string path_;
};

// "<path>.corrupt-YYYYMMDD-HHMMSS" (local wall clock), the name a bad file is moved to.
std::string CorruptFileName(const std::string& path);

}  // namespace bb
