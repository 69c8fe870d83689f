#pragma once
// A routine that waits a delay in game time (frozen at time scale 0) and then
// calls an action; a component runs it with StartCoroutine.
#include <functional>

#include "platform/engine/core/routine.h"

struct DelayToInvoke {
  static bb::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);
};
