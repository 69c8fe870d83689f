#include "platform/engine/io/key_value_file.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"

namespace bb {

namespace {

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void MoveAside(const std::string& path, const std::string& target) {
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  // The journal files belong to the bad database: keep them with it.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path + suffix, ignored)) std::filesystem::rename(path + suffix, target + suffix, ignored);
  }
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace

std::string CorruptFileName(const std::string& path) {
  std::time_t t = std::chrono::system_clock::to_time_t(Clock::Now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = path + ".corrupt-" + stamp;
  // Two bad files within one second: do not overwrite the first.
  for (int n = 1; std::filesystem::exists(target); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  return target;
}

KeyValueFile::~KeyValueFile() { Close(); }

void KeyValueFile::Close() {
  for (sqlite3_stmt** s : {&get_, &set_, &del_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

KeyValueFile::OpenResult KeyValueFile::TryOpen(bool fullSync) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
  sqlite3_busy_timeout(db_, 2000);
  std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + (fullSync ? "FULL" : "NORMAL") +
                      "; CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  bool ok = rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return OpenResult::Corrupt;
  return Prepare() ? OpenResult::Ok : OpenResult::Failed;
}

bool KeyValueFile::Prepare() {
  return sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &get_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                            -1, &set_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK;
}

bool KeyValueFile::Open(const std::string& path, bool fullSync) {
  Close();
  path_ = path;
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  OpenResult r = TryOpen(fullSync);
  if (r == OpenResult::Corrupt) {
    Close();
    std::string target = CorruptFileName(path);
    MoveAside(path, target);
    Debug::LogError("Store " + path + " was unreadable; moved it to " + target + " and started an empty store");
    r = TryOpen(fullSync);
  }
  if (r != OpenResult::Ok) {
    Debug::LogError("Store " + path + " cannot be opened: " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    Close();
    return false;
  }
  return true;
}

void KeyValueFile::LogFailure(const char* what) {
  Debug::LogError(std::string("Store ") + path_ + ": " + what + " failed: " + sqlite3_errmsg(db_));
}

std::optional<StoredValue> KeyValueFile::Get(std::string_view key) {
  if (!db_) return std::nullopt;
  sqlite3_reset(get_);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(get_);
  std::optional<StoredValue> out;
  if (rc == SQLITE_ROW) {
    switch (sqlite3_column_type(get_, 0)) {
      case SQLITE_INTEGER: out = static_cast<int64_t>(sqlite3_column_int64(get_, 0)); break;
      case SQLITE_FLOAT: out = sqlite3_column_double(get_, 0); break;
      case SQLITE_TEXT:
        out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(get_, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
        break;
      default: break;  // not written by us
    }
  } else if (rc != SQLITE_DONE) {
    LogFailure("read");
  }
  sqlite3_reset(get_);
  return out;
}

bool KeyValueFile::Set(std::string_view key, const StoredValue& value) {
  if (!db_) {
    Debug::LogError("Store " + path_ + " is not open; the value was not saved");
    return false;
  }
  sqlite3_reset(set_);
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int64_t>(&value))
    sqlite3_bind_int64(set_, 2, *i);
  else if (auto* d = std::get_if<double>(&value))
    sqlite3_bind_double(set_, 2, *d);
  else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(set_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  int rc = sqlite3_step(set_);
  sqlite3_reset(set_);
  if (rc != SQLITE_DONE) {
    LogFailure("write");
    return false;
  }
  return true;
}

bool KeyValueFile::Delete(std::string_view key) {
  if (!db_) return false;
  sqlite3_reset(del_);
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(del_);
  sqlite3_reset(del_);
  if (rc != SQLITE_DONE) LogFailure("delete");
  return rc == SQLITE_DONE;
}

bool KeyValueFile::DeleteAll() {
  if (!db_) return false;
  if (sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogFailure("delete all");
    return false;
  }
  return true;
}

}  // namespace bb
