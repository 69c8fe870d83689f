/*
 * Moves due timers to a second list before any object is handed back, so a despawn call may add
 * new timers without disturbing the loop.
 */
#include "game/util/despawn_timers.h"

#include <algorithm>

#include "platform/engine/core/time.h"

void DespawnTimers::Add(bb::GameObject* obj, float delaySeconds) {
  if (!obj) return;
  entries_.push_back({bb::Ref<bb::GameObject>(obj), bb::Time::timeD + std::max(0.0f, delaySeconds)});
}

void DespawnTimers::TakeDue() {
  // One clock reading serves both passes, so exactly the entries copied to due_ are erased.
  const double now = bb::Time::timeD;
  for (auto& e : entries_)
    if (e.at <= now) due_.push_back(e.obj);
  std::erase_if(entries_, [now](const Entry& e) { return e.at <= now; });
}
