#pragma once
// Marks the home scene's door. Its travel is the moving platform on the same
// object, started by the home screen's play button.
#include "platform/engine/core/component.h"

class HomeDoor : public bb::Component {};
