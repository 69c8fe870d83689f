#pragma once
// The second, smaller pool, reached only through Tovo_Utility's Instantiate
// and Destroy. Keyed by template name like MyPoolManager, but preloads every
// valid record, tops up existing pools and pools a copy before handing it out.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/util/despawn_timers.h"
#include "platform/engine/core/engine.h"

class Tovo_PoolManager : public bb::Component {
 public:
  struct Tovo_PreloadTemplate {
    const bb::Template* Template = nullptr;
    int Amount = 5;
  };

  std::vector<Tovo_PreloadTemplate> PreloadTemplates;
  bb::Ref<bb::Transform> m_Transform;
  std::unordered_map<std::string, std::vector<bb::Ref<bb::GameObject>>> m_AvailableObjects;

  static Tovo_PoolManager* Instance() { return m_Instance.get(); }
  static bb::GameObject* Spawn(const bb::Template* t, bb::Vector3 position, bb::Quaternion rotation,
                               bb::Transform* parent);
  static void Despawn(bb::GameObject* obj);
  static void Despawn(bb::GameObject* obj, float delay);

  void Awake() override;
  void Start() override;
  void Update() override;
  virtual void AddToPool(const bb::Template* t, bb::Vector3 position, bb::Quaternion rotation, int amount);
  virtual bb::GameObject* SpawnInternal(const bb::Template* t, bb::Vector3 position, bb::Quaternion rotation,
                                        bb::Transform* parent);
  virtual void DespawnInternal(bb::GameObject* obj);

  size_t AvailableCount(const std::string& templateName) const;

  static inline bb::Ref<Tovo_PoolManager> m_Instance;

 private:
  DespawnTimers despawnTimers_;
};
