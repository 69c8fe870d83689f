#pragma once
// Haptic feedback: seven feedback types and plain vibrations. A connected game
// controller rumbles; without one the request is only recorded.
#include <string>
#include <vector>

namespace bb {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

struct HapticEvent {
  std::string what;  // "Selection" ... "HeavyImpact", "Vibrate", "DeviceVibrate"
  bool rumbled;      // a device played it
};

namespace Haptics {
void Initialize();
bool isInitialized();
void Vibrate();  // the haptics service's plain vibration
void Play(HapticType type);
const std::vector<HapticEvent>& history();
void Reset();
std::string TypeName(HapticType type);
}  // namespace Haptics

namespace Handheld {
void Vibrate();  // the engine's plain device vibration
}  // namespace Handheld

}  // namespace bb
