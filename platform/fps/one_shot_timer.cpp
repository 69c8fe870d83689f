/*
 * Keeps pending calls in a vector and runs those that are due on each OnTimers pass. An empty fn
 * marks an entry as finished or cancelled; entries are erased only after the loop, so a callback
 * may start or cancel timers without shifting the indices in use.
 */
#include "platform/fps/one_shot_timer.h"

#include <algorithm>

namespace bb {

OneShotTimer::Handle OneShotTimer::In(float delay, std::function<void()> callback, Object* owner) {
  if (!callback) return 0;
  // Handles start at 1, which leaves 0 to mean that no timer was started.
  Handle id = ++next_;
  timers_.push_back(
      {id, Time::timeD + std::max(0.0f, delay), std::move(callback), Ref<Object>(owner), owner != nullptr});
  return id;
}

void OneShotTimer::Cancel(Handle h) {
  for (auto& t : timers_)
    if (t.id == h) t.fn = nullptr;
}

bool OneShotTimer::Active(Handle h) const {
  return std::any_of(timers_.begin(), timers_.end(), [h](const Entry& t) { return t.id == h && t.fn; });
}

size_t OneShotTimer::count() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const Entry& t) { return t.fn != nullptr; }));
}

void OneShotTimer::OnTimers() {
  // Timers started from a callback wait for a later pass, even with delay 0.
  size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!timers_[i].fn || timers_[i].at > Time::timeD) continue;
    // Moved out before the call because the callback may start a timer, and the growing vector
    // would then move the function while it runs.
    auto fn = std::move(timers_[i].fn);
    timers_[i].fn = nullptr;
    if (timers_[i].hasOwner && !timers_[i].owner) continue;
    fn();
  }
  std::erase_if(timers_, [](const Entry& t) { return !t.fn || (t.hasOwner && !t.owner); });
}

}  // namespace bb
