#pragma once
// The walking skeleton, the spider, their hits, the muzzle flash and the
// player's shells, with the enemies' animation controllers. Registered
// explicitly and idempotently.
#include <string>

#include "platform/engine/core/engine.h"

inline constexpr const char* kWalkingSkeletonTemplate = "walkingSkeletonTemplate";
inline constexpr const char* kSpiderTemplate = "spiderTemplate";
inline constexpr const char* kEnemyShotTemplate = "enemyShotTemplate";
inline constexpr const char* kMuzzleFlashTemplate = "muzzleFlashTemplate";
inline constexpr const char* kShellTemplate = "shellTemplate";

void RegisterEnemyTemplates();

// A walking skeleton from the pool (a plain copy without one), with a freshly
// drawn equipment variant.
bb::GameObject* SpawnWalkingSkeleton(bb::Vector3 position, bb::Quaternion rotation);
// The spiders a level scene carries: two on "Bridge", none elsewhere. They
// stand at birth points until the level raises its start-move event.
int PlaceLevelSpiders(const std::string& sceneName);
