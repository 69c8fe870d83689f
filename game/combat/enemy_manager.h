#pragma once
// The enemy manager: preloads inactive copies of its templates under itself
// and lists the respawn points in the debug log. Nothing takes the copies out.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/engine.h"

class EnemyRespawn : public bb::Component {
 public:
  bb::Ref<bb::Transform> respawnTr;
  bool hasEnemy = false;
};

class EnemyManager : public bb::Component {
 public:
  struct Tovo_PoolManager {
    const bb::Template* Perfab = nullptr;
    int Amount = 1;
  };
  std::vector<Tovo_PoolManager> m_PoolManager;
  std::unordered_map<std::string, std::vector<bb::Ref<bb::GameObject>>> m_AvailableObjects;
  bb::Ref<bb::Transform> m_Transform;
  std::vector<bb::Ref<bb::GameObject>> EnemyRespawnPoints;
  int EnemyCount = 3;

  static inline bb::Ref<EnemyManager> m_Instance;
  static EnemyManager* Instance() { return m_Instance.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
