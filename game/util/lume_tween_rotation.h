#pragma once
// Turns a widget by a relative angle, on top of whatever rotation it has.
#include "game/util/glider.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/rect_transform.h"

class LumeTweenRotation : public Glider {
 public:
  bb::Vector3 rotationValue;
  float Time = 1;
  bb::Ref<bb::RectTransform> my;

  bb::RectTransform* myTransform();

  void PlayForward() override;
  void PlayReverse() override;

 private:
  void Run(bb::Vector3 by, float time);
};
