#pragma once
// Dark discs left where the player's shots strike walls, floors and crates. A fixed ring of
// kCap discs made once: the oldest is taken for the next hole, so a long fight never builds
// more. Each stays for a few seconds, then shrinks away.
#include <array>

#include "platform/engine/core/engine.h"

class BulletHoles : public bb::Component {
 public:
  static constexpr int kCap = 32;
  static inline bb::Ref<BulletHoles> Instance;
  float holdSeconds = 3;  // at full size
  float fadeSeconds = 1;  // then shrinking to nothing
  float radius = 0.035f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // Leaves a hole on the surface through `point` facing `normal`.
  void Leave(bb::Vector3 point, bb::Vector3 normal);
  // Takes away the holes on a unit box around `box` (a crate that breaks leaves none in the air).
  void ClearOn(const bb::Transform& box);
  int Shown() const;
  bb::Transform* Hole(int i) const { return holes_[i].get(); }

 private:
  std::array<bb::Ref<bb::Transform>, kCap> holes_;
  std::array<float, kCap> age_{};
  int next_ = 0;
  bb::Vector3 Size(float age) const;
};
