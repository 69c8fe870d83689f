/*
 * Routes creation and removal either to the pool or to the engine, deciding anew on each call. An
 * object made by one route can therefore be removed by the other: a plain copy given to the pool
 * is kept if its name has a list there and destroyed if not. Only game objects go to the pool;
 * other objects, such as components, go to the engine. The remaining helpers stand alone, apart
 * from the set of used ids, which the whole program shares.
 */
#include "game/util/tovo_utility.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/util/tovo_pool_manager.h"

using namespace bb;

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because std::tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// `lowered` must already be lower case, as only the child's name is converted here. An inactive
// match is passed over unless includeInactive is set, and the search goes on below it. With
// subString, an empty name matches the first child that passes that test.
Transform* SearchChildren(Transform* trans, const std::string& lowered, bool includeInactive, bool subString) {
  for (Transform* child : trans->children()) {
    const std::string childName = Lower(child->gameObject()->name);
    const bool match = subString ? childName.find(lowered) != std::string::npos : childName == lowered;
    if (match && (includeInactive || child->gameObject()->activeInHierarchy())) return child;
    if (Transform* found = SearchChildren(child, lowered, includeInactive, subString)) return found;
  }
  return nullptr;
}
}  // namespace

bool Tovo_Utility::PoolRunning() {
  Tovo_PoolManager* pm = Tovo_PoolManager::Instance();
  return pm && pm->enabled();
}

void Tovo_Utility::Activate(GameObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

bool Tovo_Utility::IsActive(const GameObject* obj) { return obj && obj->activeSelf(); }

GameObject* Tovo_Utility::Instantiate(const Template* original) {
  return Instantiate(original, Vector3::zero(), Quaternion::identity(), nullptr);
}

GameObject* Tovo_Utility::Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                                      Transform* parentTransform) {
  if (PoolRunning()) return Tovo_PoolManager::Spawn(original, position, rotation, parentTransform);
  return bb::Instantiate(original, position, rotation);
}

void Tovo_Utility::Destroy(Object* obj) {
  if (!obj) return;
  auto* go = dynamic_cast<GameObject*>(obj);
  if (go && PoolRunning()) {
    Tovo_PoolManager::Despawn(go);
    return;
  }
  bb::Destroy(obj);
}

void Tovo_Utility::Destroy(Object* obj, float t) {
  if (!obj) return;
  auto* go = dynamic_cast<GameObject*>(obj);
  if (go && PoolRunning()) {
    // A negative delay becomes 0, which the pool treats as despawn now.
    Tovo_PoolManager::Despawn(go, std::max(0.0f, t));
    return;
  }
  bb::Destroy(obj, t);
}

Transform* Tovo_Utility::GetTransformByNameInChildren(Transform* trans, std::string_view name, bool includeInactive,
                                                      bool subString) {
  if (!trans) return nullptr;
  return SearchChildren(trans, Lower(name), includeInactive, subString);
}

int Tovo_Utility::UniqueID() {
  for (;;) {
    int id = Random::RangeIntExclusive(0, 1000000000);
    if (m_UniqueIDs.try_emplace(id, 0).second) return id;
    // Ids run from 0 to 999999999. Once all of them are taken every draw fails, so the set must be
    // emptied for the loop to end; earlier ids can then come up again.
    if (m_UniqueIDs.size() > 999999999u) {
      ClearUniqueIDs();
      Debug::LogWarning(
          "Warning (Tovo_Utility.UniqueID) More than 1 billion unique IDs have been generated. This seems like an "
          "awful lot for a game client. Clearing dictionary and starting over!");
    }
  }
}

void Tovo_Utility::ClearUniqueIDs() { m_UniqueIDs.clear(); }

Quaternion Tovo_Utility::GetLookAtRotation(Vector3 originalPoint, Vector3 targetPoint) {
  return Quaternion::LookRotation(targetPoint - originalPoint, Vector3::up());
}

Vector3 Tovo_Utility::GetLookAtEuler(Vector3 originalPoint, Vector3 targetPoint) {
  return GetLookAtRotation(originalPoint, targetPoint).eulerAngles();
}
