/*
 * Keeps the two end scales, the leg time and the transform to scale, which is the object's own
 * unless another was set.
 */
#pragma once
// Scales an object between two local scales.
#include "game/util/glider.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/transform.h"

class LumeTweenScale : public Glider {
 public:
  bb::Vector3 Form;
  bb::Vector3 To;
  float Time = 1;
  bb::Ref<bb::Transform> tr;

  bb::Transform* myTransform();
  void SetMyTransform(bb::Transform* t) { tr = t; }
  // Read live, so StartValue and EndValue record the present scale.
  bb::Vector3 Scale() { return myTransform()->localScale(); }

  void PlayForward() override;
  void PlayReverse() override;
  void StartValue() override;
  void EndValue() override;

 private:
  void Run(bb::Vector3 from, bb::Vector3 to, float time);
};
