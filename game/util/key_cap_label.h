#pragma once
// Marks a label that names a key or gamepad button as its cap shows it ("W",
// "F1", "Space", "LB"): the same in every language, so it is not translated.
#include "platform/engine/core/component.h"

class KeyCapLabel : public bb::Component {};
