#pragma once
// A walk cycle for the humanoid's animated bones: legs and arms swing with the
// character's ground speed, so a living puppet walks instead of sliding; an attack swing and
// a flinch from a hit play over it when asked. It
// sits on the character object and only turns bones; the puppet follows.
#include <array>

#include "platform/ragdoll/humanoid_puppet.h"

namespace bb {

class HumanoidGait : public Component {
 public:
  std::array<Ref<Transform>, kHumanoidPartCount> bones;
  float strideLength = 1.4f;  // metres per full cycle (two steps)
  float fullSpeed = 4;        // metres per second at which the swing is widest
  float legSwing = 35;        // degrees of thigh swing at full speed
  float kneeBend = 50;        // degrees of knee bend at full speed
  float armSwing = 25;

  float strikeSeconds = 0.5f;   // an attack: the right arm swings over and down
  float flinchSeconds = 0.35f;  // a hit: the body jerks back and recovers

  void Strike() { strike_ = strikeSeconds; }
  void Flinch() { flinch_ = flinchSeconds; }
  float phase() const { return phase_; }
  float speed() const { return speed_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Turn(HumanoidPart part, float degreesAboutX);
  Vector3 lastPosition_;
  float phase_ = 0;
  float speed_ = 0;
  float strike_ = 0, flinch_ = 0;  // seconds left
  bool atRest_ = false;            // the bones were last turned to rest (the gait owns their rotations)
};

}  // namespace bb
