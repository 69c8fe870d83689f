#pragma once
// The game's object pool: inactive copies of each template, keyed by the
// template's name, handed out by Spawn and taken back by Despawn. One
// process-wide instance that survives scene loads.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/util/despawn_timers.h"
#include "game/util/pool_queue.h"
#include "platform/engine/core/engine.h"

class MyPoolManager : public bb::Component {
 public:
  struct MyPreloadTemplate {
    const bb::Template* Template = nullptr;
    int Amount = 5;
    int delay = 0;  // seconds; 0 or less: at once
  };

  // Bullet pools the pick-up inventory creates when a gun is first obtained.
  MyPreloadTemplate playerBullet_Deagle;
  MyPreloadTemplate playerBullet_AK47;
  MyPreloadTemplate playerBullet_AUG;
  MyPreloadTemplate playerBullet_M4A1;
  MyPreloadTemplate playerBullet_MAC10;
  MyPreloadTemplate playerBullet_P90;
  MyPreloadTemplate playerBullet_Mechinegun;
  MyPreloadTemplate playerBullet_Shotgun;
  std::vector<MyPreloadTemplate> PreloadTemplatesList;
  bb::Ref<bb::Transform> myTransform;

  static MyPoolManager* Instance() { return instance.get(); }

  static bb::GameObject* Spawn(const bb::Template* t);
  static bb::GameObject* Spawn(const bb::Template* t, bb::Vector3 position);
  static bb::GameObject* Spawn(const bb::Template* t, bb::Vector3 position, bb::Quaternion rotation);
  static bb::GameObject* Spawn(const bb::Template* t, bb::Vector3 position, bb::Quaternion rotation,
                               bb::Transform* parent);
  static void Despawn(bb::GameObject* obj);
  static void Despawn(bb::GameObject* obj, float delay);
  static void CreatePoolObj(const MyPreloadTemplate* record);
  static void CreatePoolObj(const MyPreloadTemplate& record) { CreatePoolObj(&record); }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Objects waiting in the pool of `templateName` (0 when it has no pool).
  size_t AvailableCount(const std::string& templateName) const;
  bool HasPool(const std::string& templateName) const { return objectsInPoolDic.count(templateName) > 0; }

  static inline bb::Ref<MyPoolManager> instance;

 private:
  void Fill(const bb::Template* t, bb::Vector3 position, bb::Quaternion rotation, int amount);
  static bb::GameObject* NewCopy(const bb::Template* t, bb::Vector3 position, bb::Quaternion rotation,
                                 bb::Transform* parent);
  void DespawnNow(bb::GameObject* obj);
  PoolQueue* FindPool(const std::string& templateName);
  PoolQueue* FindPool(const bb::Template* t);

  // Available (inactive) objects of each pool, oldest first. Pools are only
  // ever added: the entries stay where they are, so the last one asked for
  // is remembered (spawns and despawns of one kind come in runs).
  std::unordered_map<std::string, PoolQueue> objectsInPoolDic;
  const std::string* lastName_ = nullptr;
  PoolQueue* lastPool_ = nullptr;
  const bb::Template* lastTemplate_ = nullptr;  // a template whose name is *lastName_
  DespawnTimers despawnTimers_;
};
