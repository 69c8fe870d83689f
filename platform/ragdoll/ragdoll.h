#pragma once
// The ragdoll controller, its per-part hit receiver and the humanoid builder.
#include "platform/ragdoll/collision_broadcaster.h"
#include "platform/ragdoll/humanoid_gait.h"
#include "platform/ragdoll/humanoid_puppet.h"
#include "platform/ragdoll/ragdoll_controller.h"
