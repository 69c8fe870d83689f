#pragma once
// A spent case thrown out of the gun's right side when its pooled object is spawned: up and to the
// right of the eject point, a little back, tumbling. The pool reuses the object, so nothing is made
// per shot.
#include "platform/engine/core/engine.h"

class ShellEject : public bb::Component {
 public:
  float sideSpeed = 1.8f;  // metres per second to the eject point's right
  float upSpeed = 1.4f;
  float backSpeed = 0.4f;
  float spread = 0.35f;  // random share added to each
  float tumble = 25.0f;  // radians per second at most, about each axis

  void OnEnable() override;
  // The launch velocity for a spawn facing `rotation`, with `jitter` in -1..1 on each axis.
  bb::Vector3 LaunchVelocity(bb::Quaternion rotation, bb::Vector3 jitter) const;
};
