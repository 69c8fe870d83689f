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
// Of the active objects with that name, the live one (a skeleton not dead) whose
// feet are nearest `from`; null when there is none. The bot and the drive mode
// both pick their target this way, so a corpse of the same name is passed over.
bb::GameObject* NearestLive(std::string_view name, bb::Vector3 from);
// A skeleton that is not dead, or any other active object.
bool IsLive(bb::GameObject& go);
// The centre of the object's colliders (its position when it has none).
bb::Vector3 CenterOf(const bb::GameObject& go);
// Below that centre, at the bottom of the colliders: where the object stands.
// (A ragdoll's root may stay behind while its body walks.)
bb::Vector3 FeetOf(const bb::GameObject& go);

}  // namespace drive
