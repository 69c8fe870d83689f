#pragma once
// A headless world for tests and tools: fixed-step frames, a seeded random
// generator, a fresh log capture and a fixed local clock.
#include <string>

#include "platform/engine/core/engine.h"

namespace bb {

class TestWorld {
 public:
  explicit TestWorld(float fixedDelta = 1.0f / 64.0f, uint64_t seed = 12345);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& world() { return world_; }
  float fixedDelta() const { return dt_; }
  void StepFrames(int n);
  // Steps whole frames until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds);
  // Steps until pred() is true or `timeoutSeconds` of unscaled time pass; returns pred().
  template <class F>
  bool StepUntil(F&& pred, float timeoutSeconds) {
    double end = Time::unscaledTimeD + timeoutSeconds;
    while (!pred()) {
      if (Time::unscaledTimeD >= end) return false;
      world_.Step(dt_);
    }
    return true;
  }
  bool LoadScene(const std::string& name) { return world_.SwitchSceneNow(name); }
  // A root object built and woken at once.
  GameObject* Make(std::string name = "GameObject", Transform* parent = nullptr) {
    return GameObject::Create(std::move(name), parent);
  }
  bool Logged(std::string_view text) const { return Debug::Contains(text); }

 private:
  World world_;
  float dt_;
};

}  // namespace bb
