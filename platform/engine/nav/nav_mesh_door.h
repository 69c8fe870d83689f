#pragma once
// A moving collider (a door, a gate) that closes the navigation mesh where it
// stood when the mesh was built, for as long as it hangs lower than an agent's
// height over that floor. The floor under it becomes polygons of its own, so
// opening and closing only switches those polygons off and on: paths planned
// while it is closed go around it (or end short of it), and agents plan again
// the moment it opens or closes.
#include "platform/engine/core/engine.h"

namespace bb {

class NavMeshDoor : public Component {
 public:
  // The state the navigation last saw (updated in the animate phase).
  bool blocking() const { return blocking_; }

 private:
  friend class NavMeshService;
  bool blocking_ = false;
};

}  // namespace bb
