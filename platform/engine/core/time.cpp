#include "platform/engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace bb {

void Time::Reset() {
  time = deltaTime = unscaledTime = unscaledDeltaTime = realtimeSinceStartup = 0;
  timeScale = 1;
  frameCount = 0;
  timeD = unscaledTimeD = 0;
}

namespace Clock {
namespace {
std::mutex gMutex;
std::function<TimePoint()> gSource;
std::chrono::system_clock::duration gShift{};
}  // namespace

TimePoint Now() {
  std::lock_guard lock(gMutex);
  TimePoint base = gSource ? gSource() : std::chrono::system_clock::now();
  return base + gShift;
}
void SetSource(std::function<TimePoint()> source) {
  std::lock_guard lock(gMutex);
  gSource = std::move(source);
}
void Advance(double seconds) {
  // The shift stays within a century each way: beyond, the conversion to clock
  // ticks would overflow (undefined for a double out of range).
  constexpr double kMaxShiftSeconds = 100.0 * 365.25 * 86400.0;
  if (!std::isfinite(seconds)) return;
  std::lock_guard lock(gMutex);
  double total = std::chrono::duration<double>(gShift).count() + seconds;
  total = std::clamp(total, -kMaxShiftSeconds, kMaxShiftSeconds);
  gShift = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(total));
}
void Reset() {
  std::lock_guard lock(gMutex);
  gSource = nullptr;
  gShift = {};
}
}  // namespace Clock
}  // namespace bb
