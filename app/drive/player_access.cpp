#include "app/drive/player_access.h"

#include "app/drive/object_find.h"
#include "platform/engine/physics/character_controller.h"
#include "platform/engine/physics/physics.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_input.h"

namespace drive {

bb::PlayerController* FindPlayer() { return bb::FindObjectOfType<bb::PlayerController>(); }

bb::PlayerInput* FindPlayerInput() {
  if (auto* p = FindPlayer())
    if (auto* in = p->GetComponent<bb::PlayerInput>()) return in;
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
}  // namespace

std::string TeleportNear(const bb::GameObject& target, float distance) {
  auto* p = FindPlayer();
  if (!p) return "no player in the scene";
  if (!(distance >= 0)) return "distance must be >= 0";
  bb::Vector3 goal = target.transform()->position();
  bb::Vector3 from = p->transform()->position();
  bb::Vector3 away{from.x - goal.x, 0, from.z - goal.z};
  if (away.sqrMagnitude() < 1e-6f) away = {0, 0, -1};
  away = away.normalized();
  bb::Vector3 spot = goal + away * distance;
  // Stand on whatever is below the spot; the player's own capsule is not ground.
  float feet = from.y;
  bb::RaycastHit hit;
  bb::Vector3 top{spot.x, goal.y + 20.0f, spot.z};
  int own = p->gameObject()->layer;
  int mask = own == 0 ? bb::LayerMask::Everything : bb::LayerMask::Everything & ~(1 << own);
  if (bb::Physics::Raycast(top, bb::Vector3::down(), hit, 60.0f, mask)) feet = hit.point.y;
  float lift = Lift(p);
  p->Teleport({spot.x, feet + lift, spot.z});
  p->LookAt(CenterOf(target));
  return "";
}

}  // namespace drive
