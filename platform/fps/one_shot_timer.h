#pragma once
// Calls back once after a delay of game time, on the main thread. Timers live
// on the world, not on the object that started them, so a timer keeps running
// when its starter is deactivated (a dead enemy that respawns later). Given an
// owner, the timer is dropped once that owner is destroyed.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/engine.h"

namespace bb {

class OneShotTimer : public WorldService {
 public:
  using Handle = uint64_t;

  Handle In(float delay, std::function<void()> callback, Object* owner = nullptr);
  void Cancel(Handle h);
  bool Active(Handle h) const;
  size_t count() const;

  void OnTimers() override;

  static OneShotTimer& Get() { return World::Current().Service<OneShotTimer>(); }

 private:
  struct Entry {
    Handle id;
    double at;
    std::function<void()> fn;
    Ref<Object> owner;
    bool hasOwner;
  };
  std::vector<Entry> timers_;
  Handle next_ = 0;
};

}  // namespace bb
