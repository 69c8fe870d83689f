#pragma once
// Scene objects: a name, a tag, a layer, an own active flag, a transform and
// components. The world owns them; code keeps Ref<> handles to them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/transform.h"

namespace bb {

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // A new object in the current world, under `parent` when given (local pose at origin).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isSurviving() const;  // marked to survive scene loads (its root is)

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = Component::As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = Component::As<T>(c.get())) out.push_back(t);
    return out;
  }
  // The object itself first, then its descendants depth-first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out, false);
    return out;
  }
  // The same into `out` (cleared first), for a caller that asks every frame and keeps the list's room.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(this, includeInactive, out, false);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return FirstInChildren<T>(this, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls OnMessage on every component (disabled ones too); an inactive object gets nothing.
  void SendMessage(std::string_view message, const MessageArg& arg = {});

  // Active objects only; a name or a path "Root/Child/Leaf".
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Into `out`, which keeps its room (a search every frame).
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

 private:
  friend class World;
  friend class Component;
  GameObject() = default;
  void Attach(std::unique_ptr<Component> c);

  template <class T>
  static T* FirstInChildren(const GameObject* go, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy_) return nullptr;
    for (auto& c : go->components_)
      if (!c->destroyPending_)
        if (auto* t = Component::As<T>(c.get())) return t;
    for (Transform* child : go->transform_->children())
      if (T* t = FirstInChildren<T>(child->gameObject(), includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  static bool CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (!includeInactive && !go->activeInHierarchy_) return false;
    for (auto& c : go->components_)
      if (!c->destroyPending_)
        if (auto* t = Component::As<T>(c.get())) {
          out.push_back(t);
          if (firstOnly) return true;
        }
    for (Transform* child : go->transform_->children())
      if (CollectInChildren<T>(child->gameObject(), includeInactive, out, firstOnly) && firstOnly) return true;
    return false;
  }

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awoken_ = false;
  bool allAwoken_ = false;  // every component has had Awake (cleared when one is attached asleep)
  bool surviving_ = false;  // meaningful on roots
  size_t slot_ = 0;         // index in the world's object list
};

template <class T>
T* Component::GetComponent() const {
  return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return go_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return go_->GetComponentInParent<T>();
}

}  // namespace bb
