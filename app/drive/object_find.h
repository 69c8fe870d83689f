#pragma once
// Finding scene objects the way QA names them: depth-first over the loaded
// scenes with surviving objects last, active objects before inactive ones.
#include <string_view>
#include <vector>

#include "platform/engine/core/engine.h"

namespace drive {

bb::GameObject* FindByName(std::string_view name, bool includeInactive);
// "gameUI/pauseBtn": the first segment by name, the rest a path of children.
bb::GameObject* FindByPath(std::string_view path);
// Active objects carrying that name.
int CountActive(std::string_view name);
// Every active object with that name, in search order.
std::vector<bb::GameObject*> FindAllActive(std::string_view name);
// The centre of the object's colliders (its position when it has none).
bb::Vector3 CenterOf(const bb::GameObject& go);
// Below that centre, at the bottom of the colliders: where the object stands.
// (A ragdoll's root may stay behind while its body walks.)
bb::Vector3 FeetOf(const bb::GameObject& go);

}  // namespace drive
