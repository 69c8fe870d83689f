/*
 * Finds scene objects by name and works out where they stand and which of them is nearest and
 * alive. Name searches walk the ordered roots depth-first, skip objects waiting to be destroyed,
 * and share that order, so the first hit is repeatable for an unchanged scene. The position
 * helpers build on one collider box, and NearestLive combines the name search, the live test and
 * the feet position.
 */
#include "app/drive/object_find.h"

#include <limits>

#include "game/combat/new_enemy.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/ui/ui_lookup.h"

namespace drive {
namespace {

// Roots of the loaded scenes first, then the surviving ones.
std::vector<bb::GameObject*> OrderedRoots() {
  std::vector<bb::GameObject*> out;
  auto* w = bb::World::CurrentOrNull();
  if (!w) return out;
  // Two passes over the same list put surviving roots last while each group keeps its own order.
  for (bool surviving : {false, true})
    for (bb::GameObject* r : w->roots())
      if (!r->IsDestroyPending() && r->isSurviving() == surviving) out.push_back(r);
  return out;
}

bb::GameObject* Search(bb::GameObject* go, std::string_view name, bool includeInactive) {
  // Giving up here drops the whole subtree, since nothing below an inactive object is active in
  // the hierarchy.
  if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) return nullptr;
  if (go->name == name) return go;
  for (bb::Transform* c : go->transform()->children())
    if (bb::GameObject* hit = Search(c->gameObject(), name, includeInactive)) return hit;
  return nullptr;
}

void Collect(bb::GameObject* go, std::string_view name, std::vector<bb::GameObject*>& out) {
  if (go->IsDestroyPending() || !go->activeInHierarchy()) return;
  // The walk goes on below a match, so nested objects of the same name are each collected.
  if (go->name == name) out.push_back(go);
  for (bb::Transform* c : go->transform()->children()) Collect(c->gameObject(), name, out);
}

}  // namespace

bb::GameObject* FindByName(std::string_view name, bool includeInactive) {
  auto roots = OrderedRoots();
  for (bb::GameObject* r : roots)
    if (bb::GameObject* hit = Search(r, name, false)) return hit;
  if (!includeInactive) return nullptr;
  // Reached only when no active object matched, so a hit here is an inactive one.
  for (bb::GameObject* r : roots)
    if (bb::GameObject* hit = Search(r, name, true)) return hit;
  return nullptr;
}

bb::GameObject* FindByPath(std::string_view path) { return bb::UI::FindByPath(path); }

std::vector<bb::GameObject*> FindAllActive(std::string_view name) {
  std::vector<bb::GameObject*> out;
  for (bb::GameObject* r : OrderedRoots()) Collect(r, name, out);
  return out;
}

int CountActive(std::string_view name) { return static_cast<int>(FindAllActive(name).size()); }

namespace {
// The box around the object's solid colliders; false when it has none.
bool ColliderBox(const bb::GameObject& go, bb::Vector3& lo, bb::Vector3& hi) {
  bool any = false;
  for (bb::Collider* c : go.GetComponentsInChildren<bb::Collider>()) {
    // Triggers and disabled colliders are left out, as a wide trigger zone would shift both the
    // centre and the feet.
    if (!c->enabled() || c->isTrigger()) continue;
    bb::Bounds b = c->bounds();
    // The first collider sets the box outright; merging it with the initial lo and hi would mix in
    // values that belong to no collider.
    if (!any) {
      lo = b.min();
      hi = b.max();
      any = true;
    } else {
      lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)};
      hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)};
    }
  }
  return any;
}
}  // namespace

bb::Vector3 CenterOf(const bb::GameObject& go) {
  bb::Vector3 lo, hi;
  return ColliderBox(go, lo, hi) ? (lo + hi) * 0.5f : go.transform()->position();
}

bb::Vector3 FeetOf(const bb::GameObject& go) {
  bb::Vector3 lo, hi;
  if (!ColliderBox(go, lo, hi)) return go.transform()->position();
  // Middle of the box in x and z, its lowest point in y. A box from (0, 0, 0) to (2, 1.8, 4) gives
  // (1, 0, 2), while CenterOf gives (1, 0.9, 2).
  return {(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f};
}

bool IsLive(bb::GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  if (auto* e = go.GetComponentInChildren<NewEnemy>()) return !e->isDie && e->currentHealth > 0;
  return true;
}

bb::GameObject* NearestLive(std::string_view name, bb::Vector3 from) {
  bb::GameObject* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (bb::GameObject* go : FindAllActive(name)) {
    if (!IsLive(*go)) continue;
    const float d = bb::Vector3::Distance(FeetOf(*go), from);
    // The strict comparison keeps the earlier object in search order when two are equally far.
    if (d < bestD) {
      bestD = d;
      best = go;
    }
  }
  return best;
}

}  // namespace drive
