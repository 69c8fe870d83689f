#pragma once
// On each spider body, next to its animator: the attack clip's "Fire" event
// fires the spider's AI shooter.
#include "platform/engine/core/engine.h"

class Tovo_AIShooter;

class Tovo_SpiderFire : public bb::Component {
 public:
  bb::Ref<Tovo_AIShooter> myTovo_AIShooter;

  void Fire();
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
};
