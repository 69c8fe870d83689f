#pragma once
// Analytics records: one JSON line each, appended to a file and flushed at
// once, so a crash loses nothing already sent. A copy of each line stays in
// memory until taken (the drive mode reads them). Both in-memory queues keep
// at most kMaxQueuedRecords lines: past that the oldest go, with one warning.
#include <cstddef>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace bb::analytics {

inline constexpr size_t kMaxQueuedRecords = 10000;

class RecordLog {
 public:
  // Lines appended before Open are written when it succeeds.
  bool Open(const std::string& folder);
  bool isOpen() const { return file_.is_open(); }
  const std::string& path() const { return path_; }
  void Append(const std::string& line);
  std::vector<std::string> Take();

 private:
  bool Write(const std::string& line);
  void Queue(std::deque<std::string>& queue, const std::string& line);

  std::string path_;
  std::ofstream file_;
  std::deque<std::string> unwritten_;  // waiting for a file
  std::deque<std::string> untaken_;
  bool warned_ = false;
  bool warnedFull_ = false;
};

// "2026-01-01T00:00:00.000Z" of the local wall clock's instant.
std::string RecordTimeNow();

}  // namespace bb::analytics
