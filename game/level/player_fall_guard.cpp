/*
 * Remembers the last firm spot the player walked over and returns the player there after a fall.
 * Start seeds that spot with the starting position, unprobed, and LateUpdate then either puts the
 * player back or looks for a newer spot.
 */
#include "game/level/player_fall_guard.h"

#include <string>

#include "platform/engine/physics/physics.h"
#include "platform/fps/player_controller.h"

using namespace bb;

void PlayerFallGuard::Start() { lastSafe_ = lastProbed_ = transform()->position(); }

bool PlayerFallGuard::FirmGroundAt(Vector3 position) const {
  const Vector3 down{0, -1, 0};
  const Vector3 probes[] = {{0, 0, 0}, {footReach, 0, 0}, {-footReach, 0, 0}, {0, 0, footReach}, {0, 0, -footReach}};
  // One ray without a hit rejects the spot, so standing at a ledge with one side over the drop
  // does not count.
  for (const Vector3& p : probes)
    if (!Physics::Raycast(position + p, down, groundBelow, groundMask)) return false;
  return true;
}

void PlayerFallGuard::LateUpdate() {
  auto* controller = GetComponent<PlayerController>();
  const Vector3 at = transform()->position();
  if (at.y < fallLimitY) {
    ++putBacks_;
    Debug::Log("The player fell out of the level at y " + std::to_string(at.y) + "; put back on firm ground");
    if (controller)
      controller->Teleport(lastSafe_);
    else
      transform()->SetPosition(lastSafe_);
    return;
  }
  // Five rays a frame for a spot a few centimetres from the last is wasted: probe per step walked.
  if ((at - lastProbed_).sqrMagnitude() < probeStep * probeStep) return;
  // Leaves lastProbed_ alone in the air, so the landing place is probed in the first grounded
  // frame.
  if (!controller || !controller->isGrounded()) return;
  // Moved even when the probe then fails, so a bad spot is not cast again until the player has
  // gone another probeStep.
  lastProbed_ = at;
  if (FirmGroundAt(at)) lastSafe_ = at;
}
