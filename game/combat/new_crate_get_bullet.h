#pragma once
// The ammunition crate: its mark shows once hit, and breaking it grants the
// player ammunition through the pick-up inventory.
#include "platform/engine/core/engine.h"

class Tovo_PlayerInventory;

class NewCrateGetBullet : public bb::Component {
 public:
  bb::Ref<bb::GameObject> BulletSprite;
  bb::Ref<Tovo_PlayerInventory> myTovo_PlayerInventory;

  void OnEnable() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
  void DoDamageMessage();
  void DoDieMessage();
};
