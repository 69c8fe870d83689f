#pragma once
// The level scenes' crate templates, registered explicitly (idempotent): the empty
// crate, the ammunition crate and the broken-crate pieces. The skeleton is a combat template.
#include "platform/engine/core/engine.h"

inline constexpr const char* kCrateNullTemplate = "crateNullTemplate";
inline constexpr const char* kCrateGetBulletTemplate = "crateGetBulletTemplate";
inline constexpr const char* kCrateBrokenTemplate = "crateBrokenTemplate";

void RegisterLevelTemplates();
