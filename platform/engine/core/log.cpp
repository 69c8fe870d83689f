/*
 * Sends the logging calls through Store, which joins the parts into one line, appends it to a
 * shared list under a mutex and echoes it when asked.
 */
#include "platform/engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace bb::Debug {
namespace {
std::mutex gMutex;
std::vector<LogLine> gLines;
bool gEcho = false;
size_t gLimit = 100000;
}  // namespace

namespace {
void Store(LogLevel level, std::initializer_list<std::string_view> parts) {
  std::lock_guard lock(gMutex);
  // A full list loses its older half in one go, so the costly shift of the remaining lines is
  // rare: at 100000 lines, 50000 are dropped.
  if (gLines.size() >= gLimit) gLines.erase(gLines.begin(), gLines.begin() + static_cast<long>(gLimit / 2));
  size_t n = 0;
  for (std::string_view p : parts) n += p.size();
  LogLine& line = gLines.emplace_back(LogLine{level, {}});
  line.text.reserve(n);
  for (std::string_view p : parts) line.text += p;
  if (gEcho) {
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    // The explicit length prints the text by its size, and "%s" keeps percent signs in it from
    // being read as formats.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.text.size()), line.text.data());
  }
}
}  // namespace

void Write(LogLevel level, std::string_view text) { Store(level, {text}); }
void Log(std::string_view text) { Write(LogLevel::Info, text); }
void Log(std::initializer_list<std::string_view> parts) { Store(LogLevel::Info, parts); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> TakeCaptured() {
  std::lock_guard lock(gMutex);
  std::vector<LogLine> out;
  out.swap(gLines);
  return out;
}
const std::vector<LogLine>& Captured() { return gLines; }
bool Contains(std::string_view text) {
  std::lock_guard lock(gMutex);
  for (auto& l : gLines)
    if (l.text == text) return true;
  return false;
}
void ClearCaptured() {
  std::lock_guard lock(gMutex);
  gLines.clear();
}
void SetEcho(bool toStderr) { gEcho = toStderr; }
// At least 2, so that half the limit is never 0 and a full list does shrink.
void SetCaptureLimit(size_t lines) { gLimit = lines < 2 ? 2 : lines; }

}  // namespace bb::Debug
