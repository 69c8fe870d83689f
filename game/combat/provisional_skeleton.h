#pragma once
// A stand-in skeleton until the ragdoll skeleton exists: it stands at a random
// cover point when spawned, takes "Damage" until its health is gone, then
// reports its death to the level controller and goes back to the pool.
#include "platform/engine/core/engine.h"

class ProvisionalSkeleton : public bb::Component {
 public:
  int maxHealth = 100;
  int currentHealth = 100;
  bool isDead = false;
  bool isMoving = false;  // set once the level says skeletons start to move

  void OnEnable() override;
  void OnDisable() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
  void DoDamage(int damage);
  void Die();

 private:
  bb::Ref<bb::Component> startMoveSource_;  // the controller whose event we joined
  bb::EventToken startMoveToken_ = 0;
  bb::EventToken gameOverToken_ = 0;
};
