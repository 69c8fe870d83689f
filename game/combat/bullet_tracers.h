#pragma once
// The bright streaks of the player's shots: a fixed ring of kCap thin unlit rods made once, the
// oldest taken for the next streak. Each step a bullet flies lays one along the start of that
// step (at most `maxLength`, never past where it struck), shown for `holdSeconds`: the first step
// leaves the muzzle, so even a shot that crosses a room in one frame reads as a line from the gun.
#include <array>

#include "platform/engine/core/engine.h"

class BulletTracers : public bb::Component {
 public:
  static constexpr int kCap = 24;
  static inline bb::Ref<BulletTracers> Instance;
  float holdSeconds = 0.04f;
  float maxLength = 4.0f;
  float width = 0.012f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // A streak for a step from `from` to `to`.
  void Streak(bb::Vector3 from, bb::Vector3 to);
  int Shown() const;
  bb::Transform* Rod(int i) const { return rods_[i].get(); }

 private:
  std::array<bb::Ref<bb::Transform>, kCap> rods_;
  std::array<float, kCap> age_{};
  int next_ = 0;
};
