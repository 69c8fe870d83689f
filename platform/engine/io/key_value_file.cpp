#include "platform/engine/io/key_value_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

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
    if (std::filesystem::exists(path + suffix, ignored))
      std::filesystem::rename(path + suffix, target + suffix, ignored);
  }
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

// A database of ours from an earlier run (its header says SQLite and WAL) whose journal file is gone,
// as a clean close leaves it, gets its journal back as zeros, journalRoom long, before SQLite opens
// it: this run's commits then overwrite blocks the file already has instead of growing it, and an
// overwrite syncs in about half the time of a growing write (no new size for the file system to
// journal), with a far shorter tail. SQLite reads a journal that starts with zeros as empty and
// writes its frames over them; anything else (no file, a foreign or broken one, a folder that
// cannot be written) is left to the usual open. True when it made the room.
bool PrepareJournal(const std::string& path, size_t room) {
  const std::string wal = path + "-wal";
  std::error_code ec;
  if (room == 0 || std::filesystem::exists(wal, ec) || ec) return false;
  char header[20] = {};
  {
    std::ifstream f(path, std::ios::binary);
    if (!f.read(header, sizeof header)) return false;
  }
  if (std::memcmp(header, "SQLite format 3", 16) != 0 || header[18] != 2 || header[19] != 2) return false;
  const int fd = ::open(wal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::vector<char> zeros(room);
  size_t done = 0;
  while (done < zeros.size()) {
    const ssize_t n = ::write(fd, zeros.data() + done, zeros.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == zeros.size() && ::fdatasync(fd) == 0;
  ::close(fd);
  if (!ok) std::filesystem::remove(wal, ec);  // a full disk: leave nothing half made
  return ok;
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
  if (db_ && !sqlite3_get_autocommit(db_)) Commit();  // a batch still open keeps its sets
  for (sqlite3_stmt** s : {&get_, &set_, &del_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

KeyValueFile::OpenResult KeyValueFile::TryOpen(bool fullSync) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
  // Short: a store locked by another process must not stall the frame; its writes are held instead.
  sqlite3_busy_timeout(db_, 100);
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
  // A database whose kv table has other columns is not ours: as good as corrupt.
  return Prepare(false) ? OpenResult::Ok : OpenResult::Corrupt;
}

bool KeyValueFile::OpenReadOnly() {
  Close();
  // A WAL database in a folder we cannot write may lack its shared-memory file;
  // then it is read as immutable (nobody else writes a folder we cannot).
  std::string uri = "file:";
  for (char c : path_) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
    int rc =
        sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db_, 200);
      if (Prepare(true)) {
        sqlite3_reset(get_);
        sqlite3_bind_text(get_, 1, "", 0, SQLITE_STATIC);
        int step = sqlite3_step(get_);
        sqlite3_reset(get_);
        if (step == SQLITE_ROW || step == SQLITE_DONE) return true;
      }
    }
    Close();
  }
  return false;
}

bool KeyValueFile::Prepare(bool readOnly) {
  if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &get_, nullptr) != SQLITE_OK) return false;
  if (readOnly) return true;
  return sqlite3_prepare_v2(db_,
                            "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", -1,
                            &set_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK;
}

bool KeyValueFile::Open(const std::string& path, bool fullSync) {
  Close();
  path_ = path;
  fullSync_ = fullSync;
  writable_ = false;
  unsaved_.clear();
  clearPending_ = false;
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const bool room = fullSync && PrepareJournal(path, journalRoom);
  OpenResult r = std::filesystem::is_directory(path, ec) ? OpenResult::Corrupt : TryOpen(fullSync);
  if (r == OpenResult::Corrupt) {
    Close();
    std::string target = CorruptFileName(path);
    MoveAside(path, target);
    Debug::LogError("Store " + path + " was unreadable; moved it to " + target + " and started an empty store");
    r = TryOpen(fullSync);
  }
  if (r == OpenResult::Ok) {
    writable_ = true;
    if (room) StartJournal();
    return true;
  }
  std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
  Close();
  if (OpenReadOnly()) {
    Hold("cannot be written (" + why + "); its values are read as they are");
    return true;
  }
  Hold("cannot be opened (" + why + ")");
  return false;
}

// The first commit into the journal room made at open also writes the journal's header and syncs it, and SQLite
// syncs the folder the first time it syncs a journal it opened: three syncs instead of one, about
// three times the cost, and that commit would be the run's first level end. Writing the database's
// own version number again (unchanged) takes them here, at open.
void KeyValueFile::StartJournal() {
  sqlite3_stmt* read = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  // When it cannot (a store locked elsewhere) the first commit pays, as it would have.
  const std::string write = "PRAGMA user_version = " + std::to_string(version);
  sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr);
}

void KeyValueFile::Hold(const std::string& why) {
  writable_ = writable_ && set_ != nullptr;
  nextRetry_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(kRetrySeconds));
  Debug::LogError("Store " + path_ + " " + why +
                  "; values set from now on are kept in memory and written when it can be");
}

void KeyValueFile::LogFailure(const char* what) {
  Debug::LogError(std::string("Store ") + path_ + ": " + what + " failed: " + sqlite3_errmsg(db_));
}

namespace {

void BindValue(sqlite3_stmt* s, int index, const StoredValue& value) {
  if (auto* i = std::get_if<int64_t>(&value))
    sqlite3_bind_int64(s, index, *i);
  else if (auto* d = std::get_if<double>(&value))
    sqlite3_bind_double(s, index, *d);
  else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

// One prepared write (set when `value` is given, else delete); true when done.
bool Step(sqlite3_stmt* s, std::string_view key, const std::optional<StoredValue>& value) {
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value) BindValue(s, 2, *value);
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE;
}

}  // namespace

std::optional<StoredValue> KeyValueFile::ReadFile(std::string_view key) {
  if (!db_ || !get_) return std::nullopt;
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

std::optional<StoredValue> KeyValueFile::Get(std::string_view key) {
  auto held = unsaved_.find(key);
  if (held != unsaved_.end()) return held->second;
  if (clearPending_) return std::nullopt;
  return ReadFile(key);
}

bool KeyValueFile::WriteHeld() {
  if (!db_ || !writable_) return false;
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && clearPending_) ok = sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it)
    ok = Step(it->second ? set_ : del_, it->first, it->second);
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  Debug::Log("Store " + path_ + " can be written again; " + std::to_string(unsaved_.size()) + " held values saved");
  unsaved_.clear();
  clearPending_ = false;
  return true;
}

bool KeyValueFile::RetryWrites() {
  nextRetry_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(kRetrySeconds));
  if (path_.empty()) return false;
  if (!writable_) {
    Close();
    if (TryOpen(fullSync_) == OpenResult::Ok) {
      writable_ = true;
    } else {
      Close();
      OpenReadOnly();
      return false;
    }
  }
  return WriteHeld();
}

bool KeyValueFile::Set(std::string_view key, const StoredValue& value) {
  if (canSave() && db_) {
    if (Step(set_, key, value)) {
      if (inBatch_) batch_[std::string(key)] = value;
      return true;
    }
    if (inBatch_)
      HoldBatch(std::string("cannot be written (") + sqlite3_errmsg(db_) + ")");
    else
      Hold(std::string("cannot be written (") + sqlite3_errmsg(db_) + ")");
    unsaved_[std::string(key)] = value;
    return false;
  }
  if (!db_ && unsaved_.empty() && !clearPending_ && path_.empty()) {
    Debug::LogError("Store is not open; the value is kept for this run only");
  }
  unsaved_[std::string(key)] = value;
  if (std::chrono::steady_clock::now() >= nextRetry_) return RetryWrites();
  return false;
}

bool KeyValueFile::Delete(std::string_view key) {
  if (canSave() && db_) {
    if (Step(del_, key, std::nullopt)) {
      if (inBatch_) batch_[std::string(key)] = std::nullopt;
      return true;
    }
    if (inBatch_)
      HoldBatch(std::string("cannot be written (") + sqlite3_errmsg(db_) + ")");
    else
      Hold(std::string("cannot be written (") + sqlite3_errmsg(db_) + ")");
  }
  unsaved_[std::string(key)] = std::nullopt;
  if (std::chrono::steady_clock::now() >= nextRetry_) return RetryWrites();
  return false;
}

bool KeyValueFile::DeleteAll() {
  if (canSave() && db_) {
    if (sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK) {
      if (inBatch_) {
        batchCleared_ = true;
        batch_.clear();
      }
      return true;
    }
    if (inBatch_)
      HoldBatch(std::string("cannot be written (") + sqlite3_errmsg(db_) + ")");
    else
      Hold(std::string("cannot be written (") + sqlite3_errmsg(db_) + ")");
  }
  unsaved_.clear();
  clearPending_ = true;
  if (std::chrono::steady_clock::now() >= nextRetry_) return RetryWrites();
  return false;
}

bool KeyValueFile::Begin() {
  if (!db_ || !canSave()) return false;  // a held store keeps its sets in memory as before
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogFailure("begin");
    return false;
  }
  inBatch_ = true;
  batchCleared_ = false;
  batch_.clear();
  return true;
}

bool KeyValueFile::Commit() {
  if (!inBatch_) return false;
  if (!db_ || sqlite3_get_autocommit(db_)) {  // the file ended the transaction itself
    HoldBatch("lost its open transaction");
    return false;
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    HoldBatch(std::string("cannot be written (commit: ") + sqlite3_errmsg(db_) + ")");
    return false;
  }
  inBatch_ = false;
  batch_.clear();
  return true;
}

void KeyValueFile::HoldBatch(const std::string& why) {
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inBatch_ = false;
  // Nothing was held while the batch ran (a held store opens no batch), so the batch is all there is.
  clearPending_ = clearPending_ || batchCleared_;
  for (auto& [key, value] : batch_) unsaved_[key] = std::move(value);
  batch_.clear();
  Hold(why);
}

}  // namespace bb
