#pragma once
// Plays the skeleton's attack swing when its animator enters "Shoot" and a flinch when its
// health drops, on the puppet's gait: the enemy's own logic stays untouched.
#include "game/combat/new_enemy.h"
#include "platform/engine/anim/animator.h"
#include "platform/ragdoll/humanoid_gait.h"

class SkeletonCues : public bb::Component {
 public:
  bb::Ref<NewEnemy> enemy;
  bb::Ref<bb::Animator> animator;
  bb::Ref<bb::HumanoidGait> gait;

  void Update() override;

 private:
  bool shooting_ = false;
  int health_ = -1;
};
