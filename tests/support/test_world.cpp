#include "support/test_world.h"

#include <chrono>

namespace bb {

TestWorld::TestWorld(float fixedDelta, uint64_t seed) : dt_(fixedDelta) {
  Time::Reset();
  Random::InitState(seed);
  Debug::ClearCaptured();
  Clock::Reset();
  // A fixed local "now" so that wall-clock logic is repeatable.
  Clock::SetSource([] { return Clock::TimePoint(std::chrono::seconds(1767225600)); });  // 2026-01-01T00:00:00Z
}

TestWorld::~TestWorld() { Clock::Reset(); }

void TestWorld::StepFrames(int n) {
  for (int i = 0; i < n; ++i) world_.Step(dt_);
}

void TestWorld::StepSeconds(float seconds) {
  double end = Time::unscaledTimeD + seconds - 1e-9;
  while (Time::unscaledTimeD < end) world_.Step(dt_);
}

}  // namespace bb
