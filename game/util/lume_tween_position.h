/*
 * Holds the end points and leg time for a tween whose forward and reverse plays share one runner.
 */
#pragma once
// Moves a widget's anchored position between two points.
#include "game/util/glider.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/rect_transform.h"

class LumeTweenPosition : public Glider {
 public:
  bb::Vector3 fromPos;
  bb::Vector3 toPos;
  // Time of one leg; a Repeatedly play takes twice this.
  float Time = 1;
  bb::Ref<bb::RectTransform> my;
  bool isParentCanvas = false;

  bb::RectTransform* myTransform();

  void PlayForward() override;
  void PlayReverse() override;
  void StartValue() override;
  void EndValue() override;

 private:
  void Run(bb::Vector3 from, bb::Vector3 to, float time);
};
