/*
 * Carries the object along its waypoints, where current_ is the last point reached and next_ the
 * one it is heading for. GoTo picks the direction and starts the travel, Update spends the
 * distance of each frame, and NextIndex chooses the following point on every arrival. Target mode
 * ends at target_; the other modes run on until Stop.
 */
#include "platform/fps/moving_platform.h"

namespace bb {

void MovingPlatform::Awake() {
  // current_ starts at 0, so the object has to stand on that point for the route to match.
  if (!waypoints.empty()) transform()->SetPosition(waypoints[0]);
}

bool MovingPlatform::TryAutoStart() {
  if (!autoStart || moving_ || waypoints.size() < 2) return false;
  GoTo(autoStartTarget < 0 ? static_cast<int>(waypoints.size()) - 1 : autoStartTarget);
  return moving_;
}

void MovingPlatform::GoTo(int index) {
  int n = static_cast<int>(waypoints.size());
  if (n < 2 || index < 0 || index >= n) return;
  target_ = index;
  if (pathMode == PathMode::Target && index == current_) return;
  direction_ = pathMode == PathMode::Target ? (index > current_ ? 1 : -1) : direction_;
  next_ = NextIndex();
  moving_ = true;
}

int MovingPlatform::NextIndex() {
  int n = static_cast<int>(waypoints.size());
  switch (pathMode) {
    case PathMode::Loop: return (current_ + 1) % n;
    case PathMode::PingPong:
      // Turns round at either end: with three points, at index 2 and direction 1, the direction
      // becomes -1 and the next index is 1.
      if (current_ + direction_ < 0 || current_ + direction_ >= n) direction_ = -direction_;
      return current_ + direction_;
    case PathMode::Target:
    default: return current_ + direction_;
  }
}

void MovingPlatform::Update() {
  if (!moving_ || waypoints.size() < 2) return;
  float step = speed * Time::deltaTime;
  Vector3 pos = transform()->position();
  while (moving_ && step > 0) {
    Vector3 goal = waypoints[static_cast<size_t>(next_)];
    float dist = Vector3::Distance(pos, goal);
    if (dist > step) {
      pos = Vector3::MoveTowards(pos, goal, step);
      break;
    }
    pos = goal;
    // Distance left after an arrival goes into the next leg: a step of 5 with 2 to the goal leaves
    // 3, so corners cost no speed.
    step -= dist;
    current_ = next_;
    if (pathMode == PathMode::Target && current_ == target_)
      moving_ = false;
    else
      next_ = NextIndex();
    if (step <= 1e-6f) break;
  }
  transform()->SetPosition(pos);
}

}  // namespace bb
