/*
 * Keeps inactive copies in lists keyed by template name and hands them out again before making new
 * ones. The static Spawn and Despawn go through the registered manager; without one they return
 * null or do nothing. A copy carries its template's name, which is how a despawned object finds
 * its list, so renaming a copy in use breaks its return. A copy leaves its list when spawned and
 * joins it again when despawned, at once or when Update runs the delay timers.
 */
#include "game/util/tovo_pool_manager.h"

#include <algorithm>

using namespace bb;

void Tovo_PoolManager::Awake() {
  // A second manager destroys its own object and leaves the first one registered.
  if (m_Instance && m_Instance.get() != this) {
    bb::Destroy(gameObject());
    return;
  }
  m_Instance = this;
  DontDestroyOnLoad(gameObject());
  m_Transform = transform();
}

void Tovo_PoolManager::Start() {
  // Invalid records are skipped; the walk goes on.
  for (const Tovo_PreloadTemplate& r : PreloadTemplates)
    if (r.Template && r.Amount > 0) AddToPool(r.Template, Vector3::zero(), Quaternion::identity(), r.Amount);
}

void Tovo_PoolManager::Update() {
  despawnTimers_.RunDue([this](GameObject* go) { DespawnInternal(go); });
}

void Tovo_PoolManager::AddToPool(const Template* t, Vector3 position, Quaternion rotation, int amount) {
  if (!t) return;
  m_AvailableObjects.try_emplace(t->name);
  for (int i = 0; i < amount; ++i) {
    GameObject* go = bb::Instantiate(t, position, rotation);
    if (!go) return;
    go->SetActive(false);
    go->name = t->name;
    go->transform()->SetParent(m_Transform.get());
    m_AvailableObjects[t->name].emplace_back(go);
  }
}

GameObject* Tovo_PoolManager::SpawnInternal(const Template* t, Vector3 position, Quaternion rotation,
                                            Transform* parent) {
  if (!t) return nullptr;
  auto it = m_AvailableObjects.find(t->name);
  if (it != m_AvailableObjects.end()) {
    auto& list = it->second;
    while (!list.empty()) {
      GameObject* go = list.front().get();
      list.erase(list.begin());
      // An object destroyed while it waited is dropped here and the next one is tried.
      if (!go || go->IsDestroyPending()) continue;
      go->transform()->SetPosition(position);
      go->transform()->SetRotation(rotation);
      go->transform()->SetParent(parent);
      go->SetActive(true);
      return go;
    }
  }
  // Nothing usable is waiting, so one copy is pooled and the second call takes it from the list.
  // The count check ends the recursion when no copy was made.
  AddToPool(t, position, rotation, 1);
  if (AvailableCount(t->name) == 0) return nullptr;  // the copy could not be made
  return SpawnInternal(t, position, rotation, parent);
}

void Tovo_PoolManager::DespawnInternal(GameObject* obj) {
  if (!obj || obj->IsDestroyPending()) return;
  auto it = m_AvailableObjects.find(obj->name);
  if (it != m_AvailableObjects.end() && std::find(it->second.begin(), it->second.end(), obj) != it->second.end())
    return;  // already waiting here: a second entry would hand it out twice
  if (!obj->transform()->parent()) obj->transform()->SetParent(m_Transform.get());
  // There is no list to return to, so the object is destroyed instead of kept.
  if (it == m_AvailableObjects.end()) {
    bb::Destroy(obj);
    return;
  }
  obj->SetActive(false);
  obj->transform()->SetParent(m_Transform.get());
  it->second.emplace_back(obj);
}

GameObject* Tovo_PoolManager::Spawn(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
  Tovo_PoolManager* pm = Instance();
  return pm ? pm->SpawnInternal(t, position, rotation, parent) : nullptr;
}

void Tovo_PoolManager::Despawn(GameObject* obj) {
  if (Tovo_PoolManager* pm = Instance()) pm->DespawnInternal(obj);
}

void Tovo_PoolManager::Despawn(GameObject* obj, float delay) {
  Tovo_PoolManager* pm = Instance();
  if (!pm || !obj) return;
  if (delay <= 0) {
    pm->DespawnInternal(obj);
    return;
  }
  pm->despawnTimers_.Add(obj, delay);
}

size_t Tovo_PoolManager::AvailableCount(const std::string& templateName) const {
  auto it = m_AvailableObjects.find(templateName);
  return it == m_AvailableObjects.end() ? 0 : it->second.size();
}
