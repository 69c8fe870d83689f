#pragma once
// The pieces a broken crate leaves: back to the pool a few seconds after they appear.
#include "platform/engine/core/engine.h"

class BrokenCratePieces : public bb::Component {
 public:
  float lifetime = 3;
  void OnEnable() override;
};
