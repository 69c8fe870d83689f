#pragma once
// On an enemy projectile created by the AI shooter: the shooter turns the copy
// after creating it and sends no launch message, so the copy launches itself
// ("OnMessage_CanFire") at the end of the frame it appeared in, when its pose is final.
#include "platform/engine/core/engine.h"

class EnemyShotLaunch : public bb::Component {
 public:
  void OnEnable() override;

 private:
  bb::Routine LaunchAtEndOfFrame();
};
