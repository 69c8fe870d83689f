#pragma once
// Component: the unit of game code. Lifecycle handlers are called by the world
// in the order the engine guarantees (Awake, OnEnable, Start, Update,
// LateUpdate, OnDisable, OnDestroy); routines and delayed calls belong to it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/message.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/routine.h"

namespace bb {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return go_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // The component's own switch (Behaviour.enabled). Transforms are always enabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return enableCalled_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  void SendMessage(std::string_view message, const MessageArg& arg = {}) const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // A named message sent to this object (SendMessage); unknown names are ignored.
  virtual void OnMessage(std::string_view /*message*/, const MessageArg& /*arg*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

  // Routines. They stop when the object is deactivated or destroyed (not when
  // only this component is disabled).
  Coroutine StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(std::string_view name);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();
  bool IsRunning(std::string_view name) const;

  // Delayed calls on game time, tied to this component like routines.
  void Invoke(std::string name, std::function<void()> fn, float seconds);
  void InvokeRepeating(std::string name, std::function<void()> fn, float seconds, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool isTransform_ = false;
  int routineCount_ = 0;
  int invokeCount_ = 0;
  size_t slot_ = static_cast<size_t>(-1);  // index in the world's component list (transforms have none)
};

}  // namespace bb
