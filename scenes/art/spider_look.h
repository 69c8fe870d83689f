#pragma once
// A spider made in code: one painted mesh for the body (abdomen, thorax, head, eyes, fangs)
// and eight legs of two jointed segments that step in two alternating sets of four by the
// spider's ground speed and idle with a little twitch.
#include <array>

#include "platform/engine/core/engine.h"

struct SpiderPaint {
  bb::Color shell, legs, marks;
  float abdomen = 0.8f;  // size of the abdomen
};

// Fills `body` (an object at the spider's feet, facing +Z) with the body mesh and the legs,
// and adds a SpiderLegs to it.
void BuildSpiderLook(bb::GameObject& body, const SpiderPaint& paint, float size = 1);

class SpiderLegs : public bb::Component {
 public:
  std::array<bb::Ref<bb::Transform>, 8> hips, knees;  // left legs first, front to back
  float strideLength = 0.55f;                         // metres per cycle
  float fullSpeed = 2.5f;
  float swing = 22;  // degrees a hip sweeps at full speed
  float lift = 18;   // degrees a stepping leg rises

  void Start() override;
  void LateUpdate() override;
  float phase() const { return phase_; }

 private:
  std::array<bb::Quaternion, 8> hipRest_, kneeRest_;
  bb::Vector3 last_;
  float phase_ = 0, speed_ = 0, time_ = 0;
};
