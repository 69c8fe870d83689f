#pragma once
// Lets a scene binding start the moving platform on the same object.
#include "platform/engine/core/component.h"
#include "platform/fps/moving_platform.h"

class Tovo_MovingPlatform : public bb::Component {
 public:
  bb::Ref<bb::MovingPlatform> myMovingPlatform;

  void OnMoveDoor();
  void Awake() override;
};
