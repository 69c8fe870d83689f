/*
 * Fills a store of inactive copies at start, grouped by template name, then logs randomly chosen
 * respawn points. Awake publishes the instance, so other components can reach it before Start has
 * filled the store.
 */
#include "game/combat/enemy_manager.h"

#include <sstream>

using namespace bb;

namespace {
// Fixed notation with two decimals: (1, 2.5, -3) becomes "(1.00, 2.50, -3.00)".
std::string VectorText(Vector3 v) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}
}  // namespace

void EnemyManager::Awake() {
  m_Instance = this;
  m_Transform = transform();
}

void EnemyManager::OnDestroy() {
  // Cleared only if it still points here, so destroying an older manager does not wipe out a newer
  // one.
  if (m_Instance.get() == this) m_Instance.reset();
}

void EnemyManager::Start() {
  for (const Tovo_PoolManager& record : m_PoolManager) {
    if (!record.Perfab || record.Amount <= 0) continue;
    // Two records whose templates share a name fill the same list.
    auto& list = m_AvailableObjects[record.Perfab->name];
    for (int i = 0; i < record.Amount; ++i) {
      GameObject* go = bb::Instantiate(record.Perfab, Vector3::zero(), Quaternion::identity(), transform());
      if (!go) break;
      // Gives the copy the same name as its key in m_AvailableObjects.
      go->name = record.Perfab->name;
      go->SetActive(false);
      list.emplace_back(go);
    }
  }
  EnemyRespawnPoints.clear();
  for (GameObject* go : GameObject::FindGameObjectsWithTag("EnemyRespawnPoint")) EnemyRespawnPoints.emplace_back(go);
  // The listing draws from 0 to count - 2: with fewer than two points that range is empty.
  const int count = static_cast<int>(EnemyRespawnPoints.size());
  if (count < 2) return;
  for (int i = 0; i < EnemyCount; ++i) {
    int idx = Random::RangeInt(0, count - 2);
    GameObject* point = EnemyRespawnPoints[static_cast<size_t>(idx)].get();
    if (!point) continue;
    const std::string pos = VectorText(point->transform()->position());
    Debug::Log("idx:" + std::to_string(idx));
    Debug::Log("idx:" + pos);
    Debug::Log("i:" + std::to_string(i));
    Debug::Log("enemyRTr:" + pos);
  }
}
