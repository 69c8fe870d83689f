#pragma once
// Fields that components expose for inspection (the drive mode's `field`):
// per component type a table of named readers. Components stay unaware of it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/engine.h"

namespace drive {

struct InspectedType {
  std::string name;
  std::function<bool(const bb::Component&)> is;
  std::map<std::string, std::function<nlohmann::json(bb::Component&)>, std::less<>> fields;
};

void RegisterInspected(InspectedType type);
const InspectedType* FindInspected(std::string_view typeName);

// Register<T>("Tovo_GameUI", {{"currentLevelCount", [](T& c) { return json(c.currentLevelCount); }}, ...})
template <class T>
void RegisterFields(std::string typeName, std::map<std::string, std::function<nlohmann::json(T&)>> fields) {
  InspectedType t;
  t.name = std::move(typeName);
  t.is = [](const bb::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  for (auto& [name, read] : fields)
    t.fields.emplace(name, [read = std::move(read)](bb::Component& c) { return read(static_cast<T&>(c)); });
  RegisterInspected(std::move(t));
}

// The game's components (game_fields.cpp); idempotent.
void RegisterGameFields();

struct FieldResult {
  std::optional<nlohmann::json> value;
  std::string error;
};
// `objectName` empty: the first component of that type (active objects first).
FieldResult ReadField(std::string_view typeName, std::string_view objectName, std::string_view field);

}  // namespace drive
