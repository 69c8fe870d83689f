#pragma once
// An agent that walks the navigation mesh on the crowd: it steers around walls
// and other agents, slows down and stops within stoppingDistance of its
// destination, and moves its transform on game time. Disabling it (or its
// object) freezes it where it stands.
#include "platform/engine/core/engine.h"

namespace bb {

class NavMeshService;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;
  bool autoBraking = true;  // slow down so as to stop at stoppingDistance
  bool updatePosition = true;
  bool updateRotation = true;

  // False when the point is nowhere near the mesh.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool value);
  void Stop() { SetIsStopped(true); }
  void Resume() { SetIsStopped(false); }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // paths are planned at once
  // Along the path to the destination; 0 without a path.
  float remainingDistance() const;
  Vector3 velocity() const { return velocity_; }
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Moves to `position` at once (snapped to the mesh); false when off the mesh.
  bool Warp(Vector3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshService;
  int crowdIndex_ = -1;
  Vector3 destination_;
  Vector3 target_;  // the destination snapped to the mesh
  Vector3 written_;
  Vector3 velocity_;
  bool hasPath_ = false;
  bool isStopped_ = false;
  bool arrived_ = false;
  bool moving_ = false;        // a move target is set on the crowd
  bool stoppedShort_ = false;  // arrived at the end of a partial path
  Vector3 stopPoint_;
};

}  // namespace bb
