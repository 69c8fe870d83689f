#pragma once
// Sits on each body part of a puppet: hits on the part come in here.
#include "platform/engine/core/engine.h"

namespace bb {

class RagdollController;

class CollisionBroadcaster : public Component {
 public:
  Ref<RagdollController> puppet;
  int muscleIndex = -1;

  // Pushes this part with `force` (for one fixed step) at `point` and lowers its
  // pin by `unpin`. Without a puppet the part's own body is pushed.
  void Hit(float unpin, Vector3 force, Vector3 point);
};

}  // namespace bb
