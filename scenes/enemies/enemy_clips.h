#pragma once
// The enemies' animation controllers: the skeleton's five triggers, the
// spider's triggers and random floats; each attack clip calls "Fire".
#include "platform/engine/anim/animator_controller.h"

bb::AnimatorControllerPtr WalkingSkeletonController();
bb::AnimatorControllerPtr SpiderController();
