#pragma once
// The level scenes' templates, registered explicitly (idempotent): the empty
// crate, the ammunition crate, the broken-crate pieces and the stand-in skeleton.
#include "platform/engine/core/engine.h"

inline constexpr const char* kCrateNullTemplate = "crateNullTemplate";
inline constexpr const char* kCrateGetBulletTemplate = "crateGetBulletTemplate";
inline constexpr const char* kCrateBrokenTemplate = "crateBrokenTemplate";
inline constexpr const char* kSkeletonTemplate = "skeletonTemplate";

void RegisterLevelTemplates();
