#pragma once
// The world: owns every object, runs the frame in the engine's order and
// schedules routines, delayed calls and deferred destroys. One world is
// current at a time; game code reaches it through the static engine calls.
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/scene.h"

namespace bb {

class World;

// A per-world system (physics, navigation, animation, audio, UI, ...) hooked into the frame.
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual void OnInput() {}
  virtual void OnPhysics() {}
  virtual void OnTimers() {}
  virtual void OnAnimate() {}
  virtual void OnDraw() {}
  virtual void OnSceneBuilt() {}     // after a scene's objects exist, before they wake
  virtual void OnSceneUnloaded() {}  // after the old scene's objects are gone
  virtual void OnFrameEnd() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current() { return *current_; }
  static World* CurrentOrNull() { return current_; }

  // One frame of `unscaledDelta` seconds (scaled by Time::timeScale for game time).
  void Step(float unscaledDelta);
  bool quitting() const { return quitting_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void SetApplicationPaused(bool paused);

  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>();
    T& ref = *s;
    serviceOrder_.push_back(s.get());
    services_.emplace(typeid(T), std::move(s));
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Objects are built in a scope: nothing wakes until the outermost scope ends,
  // then every new active object runs Awake before any runs OnEnable.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Immediate scene switch (tests, start-up); LoadScene waits for the frame's end.
  bool SwitchSceneNow(const std::string& name);

  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }
  size_t routineCount() const;
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && c->go_->activeInHierarchy_)
        if (auto* t = Component::As<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&](T* t) { out.push_back(t); }, includeInactive);
    return out;
  }
  // The same objects in the same order, handed to `f` one by one without a list (a frame's gathering).
  // `f` must not add or destroy components.
  template <class T, class F>
  void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && !c->destroyPending_ && (includeInactive || c->go_->activeInHierarchy_))
        if (auto* t = Component::As<T>(c)) f(t);
  }
  const std::string& activeScene() const { return activeScene_; }

 private:
  // The engine's own bookkeeping, for objects, components, transforms and the engine-wide calls
  // below; game code goes through those.
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend void Destroy(Object* obj, float delaySeconds);
  friend void DestroyImmediate(Object* obj);
  friend void DontDestroyOnLoad(GameObject* go);
  friend void SceneManager::LoadScene(std::string_view name);
  friend std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name);

  GameObject* NewObject(std::string name, Transform* parent);
  void OnComponentAttached(GameObject* go, Component* c);
  // Re-derives the object's state from its own switch and its parent's; only a change costs more.
  void RefreshActive(GameObject* go) {
    const Transform* p = go->transform_->parent_;
    const bool now = (!p || p->go_->activeInHierarchy_) && go->activeSelf_;
    if (now != go->activeInHierarchy_) ApplyActive(go, now);
  }
  void ApplyActive(GameObject* go, bool now);
  void ApplyActiveTree(GameObject* go);
  // Calls OnEnable or OnDisable where the component's state no longer matches its flags.
  void UpdateEnableState(Component* c) {
    if (c->isTransform_ || c->destroyed_) return;
    const GameObject* go = c->go_;
    const bool should = c->awoken_ && c->enabled_ && go->activeInHierarchy_ && !go->destroyPending_ &&
                        !c->destroyPending_ && !building();
    if (should != c->enableCalled_) FlipEnabled(c, should);
  }
  void FlipEnabled(Component* c, bool enable);
  void Reparent(Transform* t, Transform* newParent);
  void Destroy(Object* obj, float delay);
  void DestroyImmediate(Object* obj);
  void MarkSurviving(GameObject* go);
  Coroutine StartTask(Component* owner, Routine routine, std::string_view name);
  void StopTasks(Component* owner, std::string_view name, uint64_t id, bool all);
  bool HasTask(const Component* owner, std::string_view name) const;
  void AddInvoke(Component* owner, std::string name, std::function<void()> fn, float delay, float rate);
  void CancelInvokes(Component* owner, std::string_view name, bool all);
  bool HasInvoke(const Component* owner, std::string_view name) const;
  void RequestScene(const std::string& name, std::shared_ptr<AsyncOperation> op);
  int RootIndex(const GameObject* go) const;
  void SetRootIndex(GameObject* go, int index);

  struct Invocation {
    Component* owner;
    std::string name;
    std::function<void()> fn;
    double at;
    float rate;  // < 0: once
    bool dead;
  };
  struct PendingDestroy {
    detail::HandlePtr target;  // the object may go before its time comes
    double at;
  };

  void WakeObjects(std::span<GameObject* const> objs);
  void WakeObject(GameObject* go);
  void AwakeObject(GameObject* go);
  void DestroyNow(Object* obj);
  void DestroyObjectTree(GameObject* go);
  void Unlist(Component* c);
  void Unlist(GameObject* go);
  void StopAllFor(GameObject* go);
  void RunStarts();
  void RunRoutines(bool endOfFrame);
  void RunInvokes();
  void RunDestroys();
  void RunSceneSwitch();
  void KillTask(detail::RoutineTask* t);
  void ResumeTask(detail::RoutineTask* t);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;    // all but transforms, in creation order
  std::vector<uint32_t> componentTypes_;  // the type number of each entry of components_
  std::vector<Ref<Component>> startQueue_;
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  std::vector<std::unique_ptr<detail::RoutineTask>> spareTasks_;  // finished, kept for the next start
  std::vector<Invocation> invokes_;
  std::vector<PendingDestroy> destroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<GameObject*> built_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<WorldService*> serviceOrder_;
  std::string activeScene_;
  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingOp_;
  int buildDepth_ = 0;
  uint64_t nextTaskId_ = 0;
  bool quitting_ = false;
  bool quitRequested_ = false;
  bool needsCompact_ = false;
  World* previous_ = nullptr;
  static inline World* current_ = nullptr;
};

// Engine-wide calls on the current world.
void Destroy(Object* obj, float delaySeconds = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);
template <class T>
T* FindObjectOfType() {
  auto* w = World::CurrentOrNull();
  return w ? w->FindObjectOfType<T>() : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  auto* w = World::CurrentOrNull();
  return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

// RAII build scope.
class BuildScope {
 public:
  BuildScope() { World::Current().BeginBuild(); }
  ~BuildScope() { World::Current().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace bb
