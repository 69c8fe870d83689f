/*
 * Stores each record line twice: in a queue for Take and in the file, or in a second queue while
 * no file is open. Open drains that second queue in order. Also formats the UTC time stamp that
 * records carry.
 */
#include "platform/sdk/analytics/record_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>

#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"
#include "platform/sdk/analytics/analytics_types.h"

namespace bb::analytics {

bool RecordLog::Open(const std::string& folder) {
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows up as a failed
  // open below.
  std::filesystem::create_directories(folder, ec);
  path_ = (std::filesystem::path(folder) / kRecordsFileName).string();
  file_.open(path_, std::ios::app | std::ios::binary);
  if (!file_.is_open()) {
    Debug::LogWarning("[analytics] cannot open " + path_ + "; records stay in memory");
    return false;
  }
  std::deque<std::string> waiting;
  // Emptied first because Write appends to unwritten_ when there is no file, which must not happen
  // to the queue being walked.
  waiting.swap(unwritten_);
  for (const auto& line : waiting) Write(line);
  return true;
}

bool RecordLog::Write(const std::string& line) {
  if (!file_.is_open()) {
    Queue(unwritten_, line);
    return false;
  }
  file_ << line << '\n';
  file_.flush();
  if (!file_) {
    if (!warned_) Debug::LogWarning("[analytics] cannot write " + path_ + "; records stay in memory");
    warned_ = true;
    // A stream in a failed state refuses further output; clearing it lets the next line try again.
    file_.clear();
    return false;
  }
  return true;
}

void RecordLog::Queue(std::deque<std::string>& queue, const std::string& line) {
  if (queue.size() >= kMaxQueuedRecords) {
    if (!warnedFull_)
      Debug::LogWarning("[analytics] more than " + std::to_string(kMaxQueuedRecords) +
                        " records wait in memory; the oldest are dropped");
    warnedFull_ = true;
    queue.pop_front();
  }
  queue.push_back(line);
}

void RecordLog::Append(const std::string& line) {
  Queue(untaken_, line);
  Write(line);
}

std::vector<std::string> RecordLog::Take() {
  std::vector<std::string> out(std::make_move_iterator(untaken_.begin()), std::make_move_iterator(untaken_.end()));
  untaken_.clear();
  return out;
}

std::string RecordTimeNow() {
  using namespace std::chrono;
  auto now = Clock::Now();
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  // Division rounds towards zero, so times before the epoch need one second less: -1 ms gives
  // second -1 and, below, 999 ms, that is 23:59:59.999 of the day before.
  if (ms < 0 && ms % 1000) --secs;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(((ms % 1000) + 1000) % 1000));
  return buf;
}

}  // namespace bb::analytics
