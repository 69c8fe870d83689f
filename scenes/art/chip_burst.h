#pragma once
// The look of a bullet's hit: a puff of dust that swells and fades, and a few chips (bone,
// stone or wood, by the effect's paint) thrown up and out, falling and shrinking away. No
// physics: a dozen of these at once cost next to nothing.
#include <array>

#include "platform/engine/render/mesh_renderer.h"

class ChipBurst : public bb::Component {
 public:
  static constexpr int kChips = 6;
  std::array<bb::Ref<bb::Transform>, kChips> chips;
  bb::Ref<bb::MeshRenderer> puff;
  float seconds = 0.6f;
  float speed = 2.2f;
  float puffSize = 0.12f;
  bb::Color puffPaint{0.8f, 0.75f, 0.6f, 1};  // the puff's colour at full strength

  void OnEnable() override;
  void Update() override;

 private:
  std::array<bb::Vector3, kChips> velocity_{}, position_{};
  std::array<bb::Quaternion, kChips> spin_{};
  bb::Vector3 origin_;
  float time_ = 0, chipSize_ = 1;
};

// Adds the puff and chips to `root` and a ChipBurst driving them.
void BuildChipBurst(bb::GameObject& root, bb::Color paint, float size);
