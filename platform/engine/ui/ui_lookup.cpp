/*
 * Searches the current world's object tree and operates the widgets found there. Lookups return a
 * plain pointer or null, and Click and Slide take null as "not found", so a result can be passed
 * straight on. Both check the widget's state first, because the widget calls themselves give no
 * reason back.
 */
#include "platform/engine/ui/ui_lookup.h"

#include "platform/engine/core/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/toggle.h"

namespace bb::UI {

namespace {
// Tests the object before its children. An object waiting to be destroyed is not returned, but its
// children are still searched.
GameObject* Search(GameObject* go, std::string_view name, bool includeInactive) {
  if (!includeInactive && !go->activeInHierarchy()) return nullptr;
  if (go->name == name && !go->IsDestroyPending()) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* hit = Search(c->gameObject(), name, includeInactive)) return hit;
  return nullptr;
}
}  // namespace

GameObject* FindByName(std::string_view name, bool includeInactive) {
  auto* w = World::CurrentOrNull();
  if (!w) return nullptr;
  for (GameObject* r : w->roots())
    if (GameObject* hit = Search(r, name, false)) return hit;
  // The second pass runs only after every root failed, so an active match under a later root beats
  // an inactive one under an earlier root.
  if (!includeInactive) return nullptr;
  for (GameObject* r : w->roots())
    if (GameObject* hit = Search(r, name, true)) return hit;
  return nullptr;
}

GameObject* FindByPath(std::string_view path) {
  auto* w = World::CurrentOrNull();
  if (!w || path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Without the npos test, slash + 1 would wrap to 0 and `rest` would be the whole path.
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto resolve = [&](GameObject* start) -> GameObject* {
    if (!start) return nullptr;
    if (rest.empty()) return start;
    Transform* t = start->transform()->Find(rest);
    return t ? t->gameObject() : nullptr;
  };
  // Roots may share a name: one that lacks the rest of the path is passed over for the next.
  for (GameObject* r : w->roots())
    if (r->name == head && !r->IsDestroyPending())
      if (GameObject* hit = resolve(r)) return hit;
  return resolve(FindByName(head, true));
}

std::string Click(GameObject* go) {
  if (!go) return "not found";
  if (!go->activeInHierarchy()) return "not active in the hierarchy";
  if (auto* b = go->GetComponent<Button>()) {
    if (!b->IsInteractable()) return "not interactable";
    b->Click();
    return "";
  }
  if (auto* t = go->GetComponent<Toggle>()) {
    if (!t->IsInteractable()) return "not interactable";
    t->OnPointerClick({});
    return "";
  }
  return "not a button";
}

std::string Slide(GameObject* go, float value) {
  if (!go) return "not found";
  if (!go->activeInHierarchy()) return "not active in the hierarchy";
  auto* s = go->GetComponent<Slider>();
  if (!s) return "not a slider";
  if (!s->IsInteractable()) return "not interactable";
  s->SetValue(value);
  return "";
}

}  // namespace bb::UI
