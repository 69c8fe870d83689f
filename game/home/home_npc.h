#pragma once
// The walker of the home scene: turns to its target, waits a second, walks
// straight to it and, on touching the object named "TargetPos", dances and
// reveals the play button.
#include "platform/engine/anim/animator.h"
#include "platform/engine/core/engine.h"

class HomeNPC : public bb::Component {
 public:
  bb::Ref<bb::Animator> myAnimator;
  bb::Ref<bb::Transform> TargetPos;
  float Speed = 3;
  bool CanGo = false;
  bb::Ref<bb::GameObject> playBtn;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(bb::Collider* other) override;

 private:
  bb::Routine RunToTarget();
  void FaceTarget();
};
