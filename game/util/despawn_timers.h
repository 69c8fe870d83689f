#pragma once
// One-shot timers on game time that hand objects back to a pool. Kept as a
// plain list polled each frame so that a warm pool schedules without allocating.
#include <vector>

#include "platform/engine/core/game_object.h"

class DespawnTimers {
 public:
  void Add(bb::GameObject* obj, float delaySeconds);
  // Calls despawn(obj) for every timer that is due; destroyed objects are dropped.
  template <class F>
  void RunDue(F&& despawn) {
    if (entries_.empty()) return;
    TakeDue();
    for (auto& r : due_)
      if (r) despawn(r.get());
    due_.clear();
  }
  size_t pending() const { return entries_.size(); }

 private:
  struct Entry {
    bb::Ref<bb::GameObject> obj;
    double at;
  };
  void TakeDue();
  std::vector<Entry> entries_;
  std::vector<bb::Ref<bb::GameObject>> due_;
};
