#pragma once
// Dark discs left where the player's shots strike walls, floors and crates. A fixed ring of
// kCap discs made once: the oldest is taken for the next hole, so a long fight never builds
// more. Each stays for a few seconds, then shrinks away. The heaviest rounds also leave a scorch:
// a wider sooty disc from a second ring of kScorchCap that fades out instead of shrinking.
#include <array>

#include "platform/engine/core/engine.h"
#include "platform/engine/render/mesh.h"

class BulletHoles : public bb::Component {
 public:
  static constexpr int kCap = 32;
  static constexpr int kScorchCap = 8;
  static inline bb::Ref<BulletHoles> Instance;
  float holdSeconds = 3;  // at full size
  float fadeSeconds = 1;  // then shrinking to nothing
  float radius = 0.035f;
  float scorchHoldSeconds = 4;
  float scorchFadeSeconds = 2;  // its soot thins to nothing
  float scorchRadius = 0.25f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // Leaves a hole on the surface through `point` facing `normal`.
  void Leave(bb::Vector3 point, bb::Vector3 normal);
  // Draws the scorches with `mesh` (a flat disc 1 across facing +y, painted in its vertex colours)
  // instead of plain sooty discs.
  void UseScorchMesh(bb::MeshHandle mesh);
  // Leaves a scorch on the surface through `point` facing `normal`, under any hole there.
  void Scorch(bb::Vector3 point, bb::Vector3 normal);
  // Takes away the holes on a unit box around `box` (a crate that breaks leaves none in the air).
  void ClearOn(const bb::Transform& box);
  int Shown() const;
  int ScorchesShown() const;
  bb::Transform* Hole(int i) const { return holes_[i].get(); }
  bb::Transform* ScorchMark(int i) const { return scorches_[i].get(); }
  // The soot's opacity at `age` seconds.
  float ScorchAlpha(float age) const;

 private:
  std::array<bb::Ref<bb::Transform>, kCap> holes_;
  std::array<float, kCap> age_{};
  int next_ = 0;
  std::array<bb::Ref<bb::Transform>, kScorchCap> scorches_;
  std::array<float, kScorchCap> scorchAge_{};
  int nextScorch_ = 0;
  bb::Color scorchColor_;
  bb::Vector3 Size(float age) const;
};
