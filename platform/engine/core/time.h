#pragma once
// Game time. The world writes these once per frame; game code reads them and
// sets timeScale (0 pauses every game-time wait, delayed call and tween).
#include <chrono>
#include <functional>

namespace bb {

struct Time {
  static inline float time = 0;       // scaled seconds since start
  static inline float deltaTime = 0;  // scaled seconds of this frame
  static inline float unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float realtimeSinceStartup = 0;  // unscaled; fixed steps headless
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  static inline int frameCount = 0;
  static inline float maximumDeltaTime = 0.3333f;
  // Double-precision clocks that the scheduler compares against.
  static inline double timeD = 0;
  static inline double unscaledTimeD = 0;
  static void Reset();
};

// The local wall clock ("now"). Tests move it; everything else reads it.
namespace Clock {
using TimePoint = std::chrono::system_clock::time_point;
TimePoint Now();
void SetSource(std::function<TimePoint()> source);  // empty: the system clock
void Advance(double seconds);                       // shifts whatever source is set, within a century
void Reset();                                       // system clock, no shift
}  // namespace Clock

}  // namespace bb
