#pragma once
// Component: the unit of game code. Lifecycle handlers are called by the world
// in the order the engine guarantees (Awake, OnEnable, Start, Update,
// LateUpdate, OnDisable, OnDestroy); routines and delayed calls belong to it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/core/message.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/routine.h"

namespace bb {

class GameObject;
class Transform;
class Collider;
class World;

namespace detail {
// Each dynamic component type gets a small number once. What a type search
// learns about a number ("is it a T?") is kept, so searches over many
// components test a table instead of running dynamic_cast on each.
size_t TypeSlotOf(const std::type_info& type);
// Per type number, the per-frame handlers a type leaves as the base's empty
// ones: the base's handler marks its type when it first runs, and the frame
// loops then pass over that type's components without reading them.
enum : uint8_t { kEmptyUpdate = 1, kEmptyLateUpdate = 2 };
inline std::vector<uint8_t> emptyHandlers;
inline bool HasEmpty(uint32_t slot, uint8_t handler) {
  return slot < emptyHandlers.size() && (emptyHandlers[slot] & handler);
}
template <class T>
std::vector<uint8_t>& TypeMatches() {
  static std::vector<uint8_t> matches;  // per number: 0 not known yet, 1 a T, 2 not a T
  return matches;
}
}  // namespace detail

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

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  void SendMessage(std::string_view message, const MessageArg& arg = {}) const;

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base's per-frame handlers do nothing and mark their type (see
  // emptyHandlers): an override must not call them, or its type is passed over.
  virtual void Update();
  virtual void LateUpdate();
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
  Coroutine StartCoroutine(Routine routine, std::string_view name = {});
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

  // dynamic_cast<T*>(c), answered from the type table once known.
  template <class T>
  static T* As(Component* c) {
    std::vector<uint8_t>& known = detail::TypeMatches<T>();
    const size_t slot = c->typeSlot_;
    if (slot >= known.size()) {
      if (slot == kNoSlot) return dynamic_cast<T*>(c);
      known.resize(slot + 1, 0);
    }
    if (known[slot] == 0) known[slot] = dynamic_cast<T*>(c) ? 1 : 2;
    if (known[slot] == 2) return nullptr;
    if constexpr (std::is_base_of_v<Component, T> && requires(Component * p) { static_cast<T*>(p); })
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);

  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool isTransform_ = false;
  int routineCount_ = 0;
  int invokeCount_ = 0;
  size_t slot_ = kNoSlot;      // index in the world's component list (transforms have none)
  size_t typeSlot_ = kNoSlot;  // the number of its dynamic type, set once it is attached
};

}  // namespace bb
