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

void Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(gMutex);
  if (gLines.size() >= gLimit) gLines.erase(gLines.begin(), gLines.begin() + static_cast<long>(gLimit / 2));
  gLines.push_back({level, std::string(text)});
  if (gEcho) {
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
}
void Log(std::string_view text) { Write(LogLevel::Info, text); }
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
void SetCaptureLimit(size_t lines) { gLimit = lines < 2 ? 2 : lines; }

}  // namespace bb::Debug
