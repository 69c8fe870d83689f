/*
 * Creates, activates and equips scene objects through the current world, passes messages to their
 * components, and searches the scene by name or tag. The searches share one walk: the roots in two
 * passes, then each tree depth-first with parents before children. A subtree is skipped whole when
 * its top object is inactive or waiting to be destroyed.
 */
#include "platform/engine/core/game_object.h"

#include "platform/engine/core/world.h"

namespace bb {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().NewObject(std::move(name), parent);
}

void GameObject::SetActive(bool value) {
  // Setting the current value again returns early, so the world refreshes active states just for a
  // real change.
  if (activeSelf_ == value || destroyed_) return;
  activeSelf_ = value;
  World::Current().RefreshActive(this);
}

bool GameObject::isSurviving() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->surviving_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->go_ = this;
  // typeid on the dereferenced pointer gives the component's dynamic type. Owner and slot are set
  // before the world is told about the component.
  raw->typeSlot_ = detail::TypeSlotOf(typeid(*raw));
  components_.push_back(std::move(c));
  World::Current().OnComponentAttached(this, raw);
}

void GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
  if (!activeInHierarchy_ || destroyed_) return;
  // Index loop: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_ || c->isTransform_) continue;
    c->OnMessage(message, arg);
    // The receiver may have switched off or destroyed this object, in which case the remaining
    // components get nothing.
    if (destroyed_ || !activeInHierarchy_) return;
  }
}

namespace {
GameObject* FindByName(GameObject* go, std::string_view name) {
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return nullptr;
  if (go->name == name) return go;
  for (Transform* c : go->transform()->children())
    if (auto* f = FindByName(c->gameObject(), name)) return f;
  return nullptr;
}
template <class F>
void ForEachActive(GameObject* go, F&& f) {
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
  f(go);
  for (Transform* c : go->transform()->children()) ForEachActive(c->gameObject(), f);
}
// Scene roots first, surviving ones last.
template <class F>
void ForEachRoot(F&& f) {
  auto& roots = World::Current().roots();
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i]->isSurviving() == (pass == 1))
        if (f(roots[i])) return;
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject* root) {
    found = FindByName(root, first);
    return found != nullptr;
  });
  // For "A/B/C" the first active "A" at any depth is taken and "B/C" is looked up below it. Other
  // objects named "A" are not tried.
  if (!found || slash == std::string_view::npos) return found;
  Transform* t = found->transform()->Find(path.substr(slash + 1));
  return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject* root) {
    // The walk finishes the current root after a match, so the !found test keeps the first one.
    ForEachActive(root, [&](GameObject* g) {
      if (!found && g->tag == tag) found = g;
    });
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  out.clear();
  ForEachRoot([&](GameObject* root) {
    ForEachActive(root, [&](GameObject* g) {
      if (g->tag == tag) out.push_back(g);
    });
    return false;
  });
}

}  // namespace bb
