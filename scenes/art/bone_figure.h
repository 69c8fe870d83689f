#pragma once
// A skeleton without physics for scenes that only show one: the puppet's eleven bones as a
// plain hierarchy with the bone meshes on them, a walk cycle by ground speed, and a dance
// while the figure's animator says "IsDance". The home screen's walker.
#include "platform/engine/anim/animator.h"
#include "platform/ragdoll/humanoid_gait.h"

// Builds "Skeleton" under `parent` (standing on its origin, facing +Z) and returns its gait.
bb::HumanoidGait* BuildBoneFigure(bb::Transform* parent, bb::Color paint = {0.93f, 0.9f, 0.82f, 1});

// Turns the figure's bones in a dance while `animator`'s "IsDance" is set; the walk cycle
// stops meanwhile.
class BoneFigureDance : public bb::Component {
 public:
  bb::Ref<bb::Animator> animator;
  bb::Ref<bb::HumanoidGait> gait;
  float tempo = 2.2f;  // beats per second

  void LateUpdate() override;

 private:
  float time_ = 0;
};
