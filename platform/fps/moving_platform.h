#pragma once
// A platform (a door, a lift) that travels a route of world points at a
// constant speed in game time. It waits at its first point until started;
// TryAutoStart starts it towards `autoStartTarget` when `autoStart` allows and
// it is not already travelling.
#include <vector>

#include "platform/engine/core/engine.h"

namespace bb {

class MovingPlatform : public Component {
 public:
  enum class PathMode { Target, PingPong, Loop };
  std::vector<Vector3> waypoints;
  float speed = 2;  // metres per second
  PathMode pathMode = PathMode::Target;
  bool autoStart = true;
  int autoStartTarget = -1;  // waypoint index; -1: the last one

  void Awake() override;
  void Update() override;

  bool TryAutoStart();
  // Travels through the route towards waypoint `index` (Target mode) or keeps going (others).
  void GoTo(int index);
  void Stop() { moving_ = false; }
  bool isMoving() const { return moving_; }
  int currentWaypoint() const { return current_; }

 private:
  int NextIndex();
  bool moving_ = false;
  int current_ = 0;  // last waypoint reached
  int next_ = 0;
  int target_ = 0;
  int direction_ = 1;
};

}  // namespace bb
