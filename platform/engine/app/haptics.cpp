/*
 * Maps each feedback type to a rumble pattern, sends it to PlatformHooks::Rumble and keeps a
 * bounded history of what was asked for. Every play and vibration goes through Record, which notes
 * whether a device took it. The history and the initialized flag are process-wide, and playing
 * does not depend on the flag.
 */
#include "platform/engine/app/haptics.h"

#include "platform/engine/app/platform_hooks.h"

namespace bb {

namespace {

bool gInitialized = false;
std::vector<HapticEvent> gHistory;

struct Pattern {
  float low, high;
  int ms;
};

Pattern PatternOf(HapticType t) {
  switch (t) {
    case HapticType::Selection: return {0.0f, 0.25f, 15};
    case HapticType::Success: return {0.3f, 0.6f, 60};
    case HapticType::Warning: return {0.5f, 0.5f, 90};
    case HapticType::Failure: return {0.8f, 0.4f, 140};
    case HapticType::LightImpact: return {0.2f, 0.2f, 25};
    case HapticType::MediumImpact: return {0.45f, 0.45f, 35};
    case HapticType::HeavyImpact: return {0.9f, 0.9f, 50};
  }
  // Reached for a value outside the enum, such as a cast integer: zero strength for zero
  // milliseconds, recorded as "Unknown".
  return {0, 0, 0};
}

constexpr size_t kHistory = 256;  // the last plays kept for the drive mode and tests

void Record(std::string what, Pattern p) {
  bool rumbled = PlatformHooks::Rumble(p.low, p.high, p.ms);
  // One slot more than the limit, because the new entry is pushed before the oldest is erased: the
  // 257th play briefly makes 257 entries, then drops back to 256. Reset uses clear, which keeps
  // this capacity.
  if (gHistory.capacity() < kHistory + 1) gHistory.reserve(kHistory + 1);  // once: no growth while playing
  gHistory.push_back({std::move(what), rumbled});
  if (gHistory.size() > kHistory) gHistory.erase(gHistory.begin());
}

}  // namespace

namespace Haptics {

void Initialize() { gInitialized = true; }
bool isInitialized() { return gInitialized; }
void Vibrate() { Record("Vibrate", {0.6f, 0.6f, 200}); }
void Play(HapticType type) { Record(TypeName(type), PatternOf(type)); }
const std::vector<HapticEvent>& history() { return gHistory; }
void Reset() {
  gHistory.clear();
  gInitialized = false;
}

std::string TypeName(HapticType t) {
  switch (t) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
  }
  return "Unknown";
}

}  // namespace Haptics

namespace Handheld {
void Vibrate() { Record("DeviceVibrate", {1.0f, 1.0f, 400}); }
}  // namespace Handheld

}  // namespace bb
