#include "game/util/my_pool_manager.h"

#include <algorithm>

#include "game/util/delay_to_invoke.h"

using namespace bb;

void MyPoolManager::Awake() {
  if (instance && instance.get() != this) {
    bb::Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  myTransform = transform();
}

void MyPoolManager::Start() {
  for (const MyPreloadTemplate& r : PreloadTemplatesList) {
    // An invalid record ends the walk: later records are not preloaded either.
    if (r.Amount <= 0 || !r.Template) break;
    const Template* t = r.Template;
    const int amount = r.Amount;
    if (r.delay <= 0) {
      if (auto* pm = Instance()) pm->Fill(t, Vector3::zero(), Quaternion::identity(), amount);
    } else {
      StartCoroutine(DelayToInvoke::DelayToInvokeDo(
          [t, amount] {
            if (auto* pm = Instance()) pm->Fill(t, Vector3::zero(), Quaternion::identity(), amount);
          },
          static_cast<float>(r.delay)));
    }
  }
}

void MyPoolManager::Update() {
  despawnTimers_.RunDue([this](GameObject* go) { DespawnNow(go); });
}

// A fresh copy that wakes already named after its template and placed: an
// enable handler that hands its object back by name (an effect's timed
// despawn) then finds the pool, and the copy is reused instead of destroyed.
GameObject* MyPoolManager::NewCopy(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
  BuildScope scope;
  GameObject* go = bb::Instantiate(t, position, rotation);
  if (!go) return nullptr;
  go->name = t->name;
  if (parent) go->transform()->SetParent(parent);
  return go;
}

void MyPoolManager::Fill(const Template* t, Vector3 position, Quaternion rotation, int amount) {
  if (!t) return;
  auto [it, added] = objectsInPoolDic.try_emplace(t->name);
  if (!added) return;             // an existing pool is not topped up
  PoolQueue& queue = it->second;  // stays valid when a copy's handlers add pools
  for (int i = 0; i < amount; ++i) {
    GameObject* go = NewCopy(t, position, rotation, nullptr);
    if (!go) return;
    go->SetActive(false);
    go->transform()->SetParent(myTransform.get());
    queue.push_back(go);
  }
}

void MyPoolManager::CreatePoolObj(const MyPreloadTemplate* record) {
  MyPoolManager* pm = Instance();
  if (!pm || !record || !record->Template) return;
  if (record->delay > 0) {
    const Template* t = record->Template;
    const int amount = record->Amount;
    pm->StartCoroutine(DelayToInvoke::DelayToInvokeDo(
        [t, amount] {
          if (auto* p = Instance()) p->Fill(t, Vector3::zero(), Quaternion::identity(), amount);
        },
        static_cast<float>(record->delay)));
    return;
  }
  pm->Fill(record->Template, Vector3::zero(), Quaternion::identity(), record->Amount);
}

GameObject* MyPoolManager::Spawn(const Template* t) {
  return Spawn(t, Vector3::zero(), Quaternion::identity(), nullptr);
}
GameObject* MyPoolManager::Spawn(const Template* t, Vector3 position) {
  return Spawn(t, position, Quaternion::identity(), nullptr);
}
GameObject* MyPoolManager::Spawn(const Template* t, Vector3 position, Quaternion rotation) {
  return Spawn(t, position, rotation, nullptr);
}

GameObject* MyPoolManager::Spawn(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
  MyPoolManager* pm = Instance();
  if (!pm) return nullptr;
  if (!t) {
    Debug::LogWarning("MyPoolManager.Spawn: the template is missing");
    return nullptr;
  }
  if (PoolQueue* pool = pm->FindPool(t)) {
    PoolQueue& list = *pool;
    while (!list.empty()) {
      // Out of the queue before its enable handlers run: one that hands it back finds it gone.
      GameObject* go = list.pop_front().get();
      if (!go || go->IsDestroyPending()) continue;
      // Placed before activation, so enable handlers already see the new pose.
      go->transform()->SetParentAndPose(parent, position, rotation);
      go->SetActive(true);
      return go;
    }
    return NewCopy(t, position, rotation, parent);
  }
  pm->objectsInPoolDic.try_emplace(t->name);
  return NewCopy(t, position, rotation, parent);
}

void MyPoolManager::Despawn(GameObject* obj) {
  if (!obj) return;
  MyPoolManager* pm = Instance();
  if (!pm) {
    bb::Destroy(obj);  // nowhere to keep it
    return;
  }
  pm->DespawnNow(obj);
}

void MyPoolManager::DespawnNow(GameObject* obj) {
  if (!obj || obj->IsDestroyPending()) return;
  PoolQueue* pool = FindPool(obj->name);
  if (!pool) {
    bb::Destroy(obj);
    return;
  }
  PoolQueue& queue = *pool;
  // Already waiting here (switched off below the pool, where only the pool puts
  // copies): a second entry would hand one object to two owners.
  if (!obj->activeSelf() && obj->transform()->parent() == myTransform.get()) return;
  obj->SetActive(false);
  obj->transform()->SetParent(myTransform.get());
  queue.push_back(obj);
}

void MyPoolManager::Despawn(GameObject* obj, float delay) {
  MyPoolManager* pm = Instance();
  if (!pm || !obj) return;
  if (delay <= 0) {
    pm->DespawnNow(obj);
    return;
  }
  pm->despawnTimers_.Add(obj, delay);
}

PoolQueue* MyPoolManager::FindPool(const std::string& templateName) {
  if (lastName_ && *lastName_ == templateName) return lastPool_;
  auto it = objectsInPoolDic.find(templateName);
  if (it == objectsInPoolDic.end()) return nullptr;
  lastName_ = &it->first;
  lastPool_ = &it->second;
  lastTemplate_ = nullptr;
  return lastPool_;
}

// The same by template: a run of spawns of one kind compares no names.
PoolQueue* MyPoolManager::FindPool(const Template* t) {
  if (t == lastTemplate_) return lastPool_;
  PoolQueue* pool = FindPool(t->name);
  if (pool) lastTemplate_ = t;
  return pool;
}

size_t MyPoolManager::AvailableCount(const std::string& templateName) const {
  auto it = objectsInPoolDic.find(templateName);
  return it == objectsInPoolDic.end() ? 0 : it->second.size();
}
