#pragma once
// The player's body and view: a capsule (the CharacterController on the same
// object) that walks on the ground under gravity and slides along walls, turns
// left and right with the yaw and tilts the camera with the pitch. Commands
// come from the PlayerInput on the same object; a damage hit shakes the head.
#include "platform/engine/core/engine.h"

namespace bb {

class CharacterController;

class PlayerController : public Component {
 public:
  float walkSpeed = 4;             // metres per second
  float jumpSpeed = 4;             // upward speed of a jump; 0: no jumping
  float minPitch = -80;            // degrees, down
  float maxPitch = 80;             // degrees, up
  Ref<Transform> cameraTransform;  // unset: the child named "camera"

  void Awake() override;
  void Update() override;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void SetLook(float yawDegrees, float pitchDegrees);
  // A shot's kick: the view tips up by `degrees` and settles back by itself (at most 6 degrees in all).
  void Kick(float degrees);
  float kick() const { return kick_; }
  float kickRecovery = 12;  // degrees per second
  // Turns the view towards a world point.
  void LookAt(Vector3 point);
  // Puts the player somewhere without a sweep (respawn, QA shortcuts).
  void Teleport(Vector3 position);
  bool isGrounded() const;
  Vector3 velocity() const { return velocity_; }

 private:
  void ApplyLook();
  float yaw_ = 0, pitch_ = 0;
  float kick_ = 0;
  float verticalSpeed_ = 0;
  Vector3 velocity_;
};

}  // namespace bb
