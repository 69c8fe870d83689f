#pragma once
// One frame of player commands, whatever device they came from.
#include "platform/engine/core/math.h"

namespace bb {

struct FpsInputState {
  Vector2 move;  // x strafe, y forward, each -1..1
  Vector2 look;  // degrees this frame: x yaw (right +), y pitch (up +)
  bool fire = false;
  bool reload = false;
  bool nextWeapon = false;
  bool jump = false;

  // Sums directions (cut to -1..1 for movement) and ors the buttons.
  void Merge(const FpsInputState& o) {
    move = {Mathf::Clamp(move.x + o.move.x, -1, 1), Mathf::Clamp(move.y + o.move.y, -1, 1)};
    look = look + o.look;
    fire = fire || o.fire;
    reload = reload || o.reload;
    nextWeapon = nextWeapon || o.nextWeapon;
    jump = jump || o.jump;
  }
};

}  // namespace bb
