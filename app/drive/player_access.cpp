#include "app/drive/player_access.h"

#include "app/drive/object_find.h"

#include <cmath>
#include <vector>

#include "platform/engine/physics/character_controller.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_input.h"

namespace drive {

bb::PlayerController* FindPlayer() { return bb::FindObjectOfType<bb::PlayerController>(); }

bb::PlayerInput* FindPlayerInput() { return PlayerInputOf(FindPlayer()); }

bb::PlayerInput* PlayerInputOf(bb::PlayerController* player) {
  if (player)
    if (auto* in = player->GetComponent<bb::PlayerInput>()) return in;
  return bb::FindObjectOfType<bb::PlayerInput>();
}

std::string LookAtObject(const bb::GameObject& target) {
  auto* p = FindPlayer();
  if (!p) return "no player in the scene";
  p->LookAt(CenterOf(target));
  return "";
}

namespace {
// How far the player's origin sits above the bottom of its capsule.
float Lift(bb::PlayerController* p) {
  auto* cc = p->GetComponent<bb::CharacterController>();
  if (!cc) return 1.0f;
  return p->transform()->position().y - cc->bounds().min().y + cc->skinWidth;
}

bool IsPartOf(const bb::Transform* t, const bb::GameObject& target) {
  for (; t; t = t->parent())
    if (t == target.transform()) return true;
  return false;
}

// A place to stand `distance` from the target: open floor at the target's own
// level (not the top of a wall, not inside one), with a clear view of it when
// possible. Tries the side the player came from first, then turns around it.
struct Spot {
  bool found = false;
  bb::Vector3 feet;
};

Spot FindStandingSpot(const bb::GameObject& target, bb::Vector3 from, float distance, int mask) {
  bb::Vector3 goal = FeetOf(target);
  bb::Vector3 aim = CenterOf(target);
  bb::Vector3 away{from.x - goal.x, 0, from.z - goal.z};
  if (away.sqrMagnitude() < 1e-6f) away = {0, 0, -1};
  away = away.normalized();
  auto blockedBy = [&](const std::vector<bb::Collider*>& hits) {
    for (bb::Collider* c : hits)
      if (!IsPartOf(c->transform(), target)) return true;
    return false;
  };
  for (bool needSight : {true, false})
    for (float share : {1.0f, 0.7f, 0.45f})
      for (int turn = 0; turn < 12; ++turn) {
        // 0, +30, -30, +60, -60, ... degrees
        float deg = 30.0f * static_cast<float>((turn + 1) / 2) * (turn % 2 ? 1.0f : -1.0f);
        float rad = deg * bb::Mathf::Deg2Rad;
        bb::Vector3 dir{away.x * std::cos(rad) - away.z * std::sin(rad), 0,
                        away.x * std::sin(rad) + away.z * std::cos(rad)};
        bb::Vector3 spot = goal + dir * (distance * share);
        bb::Vector3 chest{spot.x, goal.y + 1.0f, spot.z};
        if (blockedBy(bb::Physics::OverlapSphere(chest, 0.4f, mask))) continue;  // inside a wall
        bb::RaycastHit ground;
        if (!bb::Physics::Raycast(chest, bb::Vector3::down(), ground, 3.0f, mask)) continue;
        if (std::fabs(ground.point.y - goal.y) > 1.0f) continue;  // a ledge or a pit, not the target's floor
        if (needSight) {
          bb::RaycastHit hit;
          bb::Vector3 eye{spot.x, ground.point.y + 1.6f, spot.z};
          if (bb::Physics::Linecast(eye, aim, hit, mask) &&
              !(hit.collider && IsPartOf(hit.collider->transform(), target)))
            continue;
        }
        return {true, ground.point};
      }
  return {};
}

}  // namespace

std::string TeleportNear(const bb::GameObject& target, float distance) {
  auto* p = FindPlayer();
  if (!p) return "no player in the scene";
  if (!(distance >= 0)) return "distance must be >= 0";
  bb::Vector3 from = p->transform()->position();
  int own = p->gameObject()->layer;
  int mask = own == 0 ? bb::LayerMask::Everything : bb::LayerMask::Everything & ~(1 << own);
  Spot spot = FindStandingSpot(target, from, distance, mask);
  if (!spot.found) {
    // No open floor around it: straight out from the target, on whatever is below.
    bb::Vector3 goal = FeetOf(target);
    bb::Vector3 away{from.x - goal.x, 0, from.z - goal.z};
    if (away.sqrMagnitude() < 1e-6f) away = {0, 0, -1};
    bb::Vector3 at = goal + away.normalized() * distance;
    spot.feet = {at.x, from.y - Lift(p), at.z};
    bb::RaycastHit hit;
    if (bb::Physics::Raycast({at.x, goal.y + 20.0f, at.z}, bb::Vector3::down(), hit, 60.0f, mask))
      spot.feet.y = hit.point.y;
  }
  p->Teleport({spot.feet.x, spot.feet.y + Lift(p), spot.feet.z});
  p->LookAt(CenterOf(target));
  return "";
}

}  // namespace drive
