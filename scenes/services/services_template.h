#pragma once
// The persistent services object every scene carries: the channel
// configuration, the ad facade and its mediation adapter on one root, with the
// canvas of health tips, the ad-coming tip, the consent panel, the quit dialog
// and the age-check dialog. The first copy survives scene loads; later copies
// remove themselves while waking.
#include "platform/engine/core/engine.h"

inline constexpr const char* kServicesTemplateName = "services";

// Registers the template (idempotent).
void RegisterServicesTemplate();
// A copy of the template named "services", as scenes place it.
bb::GameObject* InstantiateServices();
