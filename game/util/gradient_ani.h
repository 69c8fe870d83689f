#pragma once
// Spins the colour gradient on its object: 5 degrees a step, wrapping at 180.
#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/ui/ui_gradient.h"

class GradientAni : public bb::Component {
 public:
  bb::Ref<bb::UIGradient> gradient;

  void Awake() override;

 private:
  bb::Routine Spin();
};
