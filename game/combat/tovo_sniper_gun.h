#pragma once
// On the sniper gun (the M95): while it is drawn the zoom button shows and
// the level panels know the sniper gun is the active weapon.
#include "platform/engine/core/engine.h"

class Tovo_SniperGun : public bb::Component {
 public:
  bb::Ref<bb::GameObject> ZoomButton;

  void OnEnable() override;
  void OnDisable() override;
};
