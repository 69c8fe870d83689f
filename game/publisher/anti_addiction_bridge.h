#pragma once
// What the ad facade needs of the anti-addiction login that sits on its object:
// a way to start it once the privacy panel has been answered. The login
// component derives from this.
#include "platform/engine/core/component.h"

class AntiAddictionBridge : public bb::Component {
 public:
  virtual void InitSDK() = 0;
};
