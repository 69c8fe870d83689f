#pragma once
// Carries the game's event-name constants.
#include "platform/engine/core/component.h"

class Messenger : public bb::Component {
 public:
  struct GameEvent {
    static constexpr const char* DOOR_MOVE = "DOOR_MOVE";
  };
};
