#pragma once
// The engine's debug log: one line per call. Lines are kept in a capture that
// tests and the drive mode read, and echoed to stderr when asked.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bb {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Write(LogLevel level, std::string_view text);
// One line of `parts` joined, made once in the capture (no joined copy first): for lines logged
// while the game runs, such as an ad's periodic callbacks.
void Log(std::initializer_list<std::string_view> parts);

// Everything logged since the last Take (and clears it).
std::vector<LogLine> TakeCaptured();
// Everything logged since the last Take, without clearing.
const std::vector<LogLine>& Captured();
bool Contains(std::string_view text);  // any captured line equal to text
void ClearCaptured();
void SetEcho(bool toStderr);
// Lines beyond this many are dropped from the capture (oldest first).
void SetCaptureLimit(size_t lines);
}  // namespace Debug

}  // namespace bb
