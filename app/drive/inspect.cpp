/*
 * Keeps a registry of component types, each with a type test and a table of named readers, and
 * reads one field of one live component through it. RegisterInspected fills the registry, and
 * ReadField looks up the type, then the field, then a component to read. Failures come back as
 * text in FieldResult with an empty value, not as exceptions.
 */
#include "app/drive/inspect.h"

#include "app/drive/object_find.h"

namespace drive {
namespace {

std::vector<InspectedType>& Types() {
  static std::vector<InspectedType> types;
  return types;
}

bb::Component* FirstOfType(const InspectedType& t, bb::GameObject* go) {
  for (auto& c : go->components())
    if (!c->IsDestroyPending() && t.is(*c)) return c.get();
  return nullptr;
}

bb::Component* SearchTree(const InspectedType& t, bb::GameObject* go, bool includeInactive) {
  if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) return nullptr;
  if (auto* c = FirstOfType(t, go)) return c;
  for (bb::Transform* ch : go->transform()->children())
    if (auto* c = SearchTree(t, ch->gameObject(), includeInactive)) return c;
  return nullptr;
}

}  // namespace

void RegisterInspected(InspectedType type) {
  for (auto& t : Types())
    if (t.name == type.name) {
      // Registering a name again replaces the entry in place, so names stay unique and repeated
      // registration does not grow the list.
      t = std::move(type);
      return;
    }
  Types().push_back(std::move(type));
}

// The pointer leads into the vector, so a later RegisterInspected may leave it dangling.
const InspectedType* FindInspected(std::string_view typeName) {
  for (auto& t : Types())
    if (t.name == typeName) return &t;
  return nullptr;
}

FieldResult ReadField(std::string_view typeName, std::string_view objectName, std::string_view field) {
  RegisterGameFields();
  const InspectedType* t = FindInspected(typeName);
  if (!t) return {std::nullopt, "unknown component: " + std::string(typeName)};
  auto f = t->fields.find(field);
  if (f == t->fields.end()) return {std::nullopt, std::string(typeName) + " exposes no field " + std::string(field)};
  bb::Component* c = nullptr;
  if (!objectName.empty()) {
    bb::GameObject* go = FindByName(objectName, true);
    if (!go) return {std::nullopt, "not found: " + std::string(objectName)};
    c = FirstOfType(*t, go);
    if (!c) return {std::nullopt, std::string(objectName) + " has no " + std::string(typeName)};
  } else if (auto* w = bb::World::CurrentOrNull()) {
    // The active pass covers each root before the inactive pass starts, so an active component
    // under the last root beats an inactive one under the first.
    for (bool inactive : {false, true}) {
      for (bb::GameObject* r : w->roots())
        if ((c = SearchTree(*t, r, inactive))) break;
      if (c) break;
    }
    if (!c) return {std::nullopt, "no " + std::string(typeName) + " in the scene"};
  }
  return {f->second(*c), ""};
}

}  // namespace drive
