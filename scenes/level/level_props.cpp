/*
 * Adds the doors, mace racks and debug markers of a built level. Doors and marked points are found
 * by object name under the map root, so they must exist before BuildLevelProps runs; the racks
 * come from the map's cells. The doors become platforms held by one door set, and each rack's
 * maces go into its own mace set.
 */
#include "scenes/level/level_props.h"

#include <string>
#include <vector>

#include "game/combat/bridge_level_door_set.h"
#include "game/combat/tovo_mace_set.h"
#include "game/combat/tovo_moving_platform.h"
#include "game/util/my_gizmo.h"
#include "platform/engine/nav/nav_mesh_door.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/fps/moving_platform.h"

using namespace bb;

namespace {
constexpr float kDoorSpeed = 1.2f;  // metres per second: a heavy door, about three seconds to open
const Color kMaceWood{0.42f, 0.27f, 0.13f, 1};
const Color kMaceIron{0.3f, 0.3f, 0.33f, 1};

// Position and scale are local to the parent, and no collider is added here, so a part is only
// something to look at.
GameObject* Part(const char* name, Transform* parent, PrimitiveType shape, Vector3 at, Vector3 scale, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshRenderer>(shape, color);
  return go;
}
}  // namespace

void BuildLevelDoors(Transform* mapRoot, float doorHeight) {
  if (!mapRoot) return;
  // Slot n - 1 belongs to door n, and a missing number leaves its slot null: with only Door1 and
  // Door3, slots 0 and 2 are filled.
  MovingPlatform* doors[5] = {};
  int found = 0;
  for (int n = 1; n <= 5; ++n) {
    Transform* t = mapRoot->Find("Door" + std::to_string(n));
    if (!t) continue;
    auto* platform = t->gameObject()->AddComponent<MovingPlatform>();
    // The door's present position is taken as closed, so it must already stand in place. A 4 m
    // lift at 1.2 m/s takes about 3.3 s.
    const Vector3 closed = t->position();
    platform->waypoints = {closed, closed + Vector3(0, doorHeight, 0)};
    platform->speed = kDoorSpeed;
    t->gameObject()->AddComponent<Tovo_MovingPlatform>();
    // Skeletons plan around a closed door and through an open one.
    t->gameObject()->AddComponent<NavMeshDoor>();
    doors[n - 1] = platform;
    ++found;
  }
  if (found == 0) return;
  auto* set = GameObject::Create("BridgeLevelDoorSet", mapRoot)->AddComponent<BridgeLevelDoorSet>();
  set->Door1MovingPlatform = doors[0];
  set->Door2MovingPlatform = doors[1];
  set->Door3MovingPlatform = doors[2];
  set->Door4MovingPlatform = doors[3];
  set->Door5MovingPlatform = doors[4];
}

GameObject* BuildMaceRack(Transform* mapRoot, Vector3 at) {
  GameObject* rack = GameObject::Create("MaceSet", mapRoot);
  rack->transform()->SetPosition(at);
  // The legs are 1.1 m tall and centred at 0.55, so they stand on the ground and end at the beam's
  // centre.
  Part("rackBeam", rack->transform(), PrimitiveType::Box, {0, 1.1f, 0}, {1.4f, 0.08f, 0.08f}, kMaceWood);
  Part("rackLegL", rack->transform(), PrimitiveType::Box, {-0.65f, 0.55f, 0}, {0.08f, 1.1f, 0.08f}, kMaceWood);
  Part("rackLegR", rack->transform(), PrimitiveType::Box, {0.65f, 0.55f, 0}, {0.08f, 1.1f, 0.08f}, kMaceWood);
  auto* set = rack->AddComponent<Tovo_MaceSet>();
  for (int i = 0; i < 3; ++i) {
    GameObject* mace = GameObject::Create("Mace" + std::to_string(i + 1), rack->transform());
    // Puts the three maces at x -0.4, 0 and 0.4, between the legs at -0.65 and 0.65.
    mace->transform()->SetLocalPosition({-0.4f + 0.4f * static_cast<float>(i), 0.55f, 0.06f});
    Part("handle", mace->transform(), PrimitiveType::Cylinder, {0, 0, 0}, {0.05f, 0.45f, 0.05f}, kMaceWood);
    Part("head", mace->transform(), PrimitiveType::Sphere, {0, 0.5f, 0}, {0.22f, 0.22f, 0.22f}, kMaceIron);
    set->Weapons.emplace_back(mace);
  }
  return rack;
}

void AddPointMarkers(Transform* mapRoot) {
  if (!mapRoot) return;
  struct Kind {
    const char* name;
    MyGizmo::GizmoType type;
    Color color;
    bool forward;
  };
  const Kind kinds[] = {
      {"CoverNode", MyGizmo::GizmoType::Sphere, {0.2f, 0.9f, 0.3f, 1}, true},
      {"EnemyBornPos", MyGizmo::GizmoType::Sphere, {1, 0.2f, 0.2f, 1}, false},
      {"EnemyRespawnPoint", MyGizmo::GizmoType::Sphere, {1, 0.3f, 1, 1}, false},
      {"PlayerBornPos", MyGizmo::GizmoType::Cube, {0.2f, 1, 1, 1}, true},
  };
  // Crate nodes draw their own box (its colour follows the occupancy).
  // The points sit at most two levels down (under the map or under their root).
  std::vector<Transform*> points;
  for (Transform* child : mapRoot->children()) {
    points.push_back(child);
    for (Transform* grandchild : child->children()) points.push_back(grandchild);
  }
  // Names are compared whole, so a numbered object such as "Door1" gets no marker.
  for (Transform* t : points)
    for (const Kind& k : kinds)
      if (t->gameObject()->name == k.name) {
        auto* g = t->gameObject()->AddComponent<MyGizmo>();
        g->gizmoType = k.type;
        g->_color = k.color;
        g->Sphere_radius = 0.35f;
        g->showForward = k.forward;
        g->length = 1.5f;
      }
}

void BuildLevelProps(const LevelMap& map, Transform* mapRoot, float doorHeight) {
  BuildLevelDoors(mapRoot, doorHeight);
  AddPointMarkers(mapRoot);
  // Racks are numbered from 1, row by row from the +Z side, and the numbered name replaces the
  // plain one BuildMaceRack gave.
  int racks = 0;
  for (int r = 0; r < map.height(); ++r)
    for (int c = 0; c < map.width(); ++c)
      if (map.at(r, c) == 'm') BuildMaceRack(mapRoot, map.CellCenter(r, c))->name = "MaceSet" + std::to_string(++racks);
}
