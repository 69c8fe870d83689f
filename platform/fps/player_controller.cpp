/*
 * Turns each frame's player commands into a view and a walk. Yaw turns the body, while pitch and
 * the recoil kick tilt only the camera; SetLook, LookAt and Kick change the same angles and apply
 * them at once. Update turns first and moves afterwards, so the walk follows the new heading.
 * Vertical speed is kept between frames, where gravity, jumps, the ground and ceilings change it.
 */
#include "platform/fps/player_controller.h"

#include <algorithm>

#include <cmath>

#include "platform/engine/physics/physics.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_input.h"

namespace bb {

void PlayerController::Awake() {
  if (!cameraTransform)
    if (Transform* cam = transform()->Find("camera")) cameraTransform = cam;
  Vector3 e = transform()->eulerAngles();
  yaw_ = e.y;
  ApplyLook();
}

void PlayerController::SetLook(float yawDegrees, float pitchDegrees) {
  yaw_ = Mathf::Repeat(yawDegrees, 360);
  pitch_ = Mathf::Clamp(pitchDegrees, minPitch, maxPitch);
  ApplyLook();
}

void PlayerController::Kick(float degrees) {
  // Kicks add up to at most 6 degrees and negative ones count as 0. They stay apart from pitch_,
  // so the view returns to the player's own aim as Update lets the kick fade.
  kick_ = std::min(kick_ + std::max(degrees, 0.0f), 6.0f);
  ApplyLook();
}

void PlayerController::LookAt(Vector3 point) {
  Vector3 eye = cameraTransform ? cameraTransform->position() : transform()->position();
  Vector3 d = point - eye;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // A point at the eye itself gives no direction, so the view stays as it is.
  if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) return;
  // Yaw is measured from +Z towards +X: a point one unit along each gives 45 degrees.
  SetLook(std::atan2(d.x, d.z) * Mathf::Rad2Deg, std::atan2(d.y, flat) * Mathf::Rad2Deg);
}

void PlayerController::Teleport(Vector3 position) {
  transform()->SetPosition(position);
  // Speed from an earlier fall must not carry on at the new place.
  verticalSpeed_ = 0;
  Physics::SyncTransforms();
}

bool PlayerController::isGrounded() const {
  auto* cc = GetComponent<CharacterController>();
  return cc && cc->isGrounded();
}

void PlayerController::ApplyLook() {
  transform()->SetRotation(Quaternion::Euler(0, yaw_, 0));
  if (!cameraTransform) return;
  float roll = 0;
  if (auto* dmg = GetComponent<PlayerDamageHandler>(); dmg && dmg->headShake() > 0)
    roll = dmg->headShake() * 4 * std::sin(Time::time * 40);
  // Positive X turns the view down in this engine, so pitch up is negative X.
  cameraTransform->SetLocalRotation(Quaternion::Euler(-Mathf::Clamp(pitch_ + kick_, minPitch, maxPitch), 0, roll));
}

void PlayerController::Update() {
  auto* input = GetComponent<PlayerInput>();
  FpsInputState s = input ? input->Read() : FpsInputState{};
  yaw_ = Mathf::Repeat(yaw_ + s.look.x, 360);
  pitch_ = Mathf::Clamp(pitch_ + s.look.y, minPitch, maxPitch);
  kick_ = Mathf::MoveTowards(kick_, 0, kickRecovery * Time::deltaTime);
  ApplyLook();

  auto* cc = GetComponent<CharacterController>();
  if (!cc || !cc->isActiveAndEnabled()) return;
  float dt = Time::deltaTime;
  // With time stopped the view can still turn, but the velocity below would divide by zero.
  if (dt <= 0) return;

  Vector3 forward = transform()->forward();
  forward.y = 0;
  forward = forward.normalized();
  Vector3 right = Vector3::Cross(Vector3::up(), forward);
  Vector3 move = right * s.move.x + forward * s.move.y;
  // Forward and right together have length 1.41 and would walk faster than either alone; shorter
  // stick pushes are kept, so they walk slower.
  if (move.sqrMagnitude() > 1) move = move.normalized();

  if (cc->isGrounded()) {
    if (verticalSpeed_ < 0) verticalSpeed_ = -1;  // keeps the capsule pressed to slopes and steps down
    // Comes after the line that presses the capsule down, so that a jump replaces the -1.
    if (s.jump && jumpSpeed > 0) verticalSpeed_ = jumpSpeed;
  }
  verticalSpeed_ += Physics::gravity.y * dt;
  Vector3 motion = move * (walkSpeed * dt) + Vector3::up() * (verticalSpeed_ * dt);
  Vector3 before = transform()->position();
  int flags = cc->Move(motion);
  // Without this the capsule would hang under a ceiling until gravity had used up the rest of the
  // jump.
  if ((flags & CollisionAbove) && verticalSpeed_ > 0) verticalSpeed_ = 0;
  // Taken from the distance really covered, so walking against a wall does not report the full
  // walking speed.
  velocity_ = (transform()->position() - before) / dt;
}

}  // namespace bb
