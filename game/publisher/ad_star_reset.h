#pragma once
// Puts its object's world rotation back to none whenever it is enabled (the
// spinning star icons would otherwise come back tilted).
#include "platform/engine/core/engine.h"

class ADStarReset : public bb::Component {
 public:
  void OnEnable() override;
};
