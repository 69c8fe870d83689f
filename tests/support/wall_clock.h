#pragma once
// Stepping a test world while real time passes, for work done on other
// threads (HTTP requests, the loopback server).
#include <chrono>
#include <thread>

#include "support/test_world.h"

namespace bbtest {

// Steps frames until pred() holds or `wallSeconds` of real time pass.
template <class F>
bool StepUntilWall(bb::TestWorld& tw, F&& pred, double wallSeconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    tw.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace bbtest
