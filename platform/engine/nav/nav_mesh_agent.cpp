/*
 * Passes an agent's requests to the world's navigation service. The setters record what is wanted
 * in the agent's own flags and then call ApplyTarget, which turns those flags into a crowd move
 * target. A destination set before a mesh exists is kept and takes effect once the agent is placed
 * on one.
 */
#include "platform/engine/nav/nav_mesh_agent.h"

#include "platform/engine/nav/nav_mesh_service.h"

namespace bb {

void NavMeshAgent::OnEnable() { NavMeshService::Get().Add(this); }

void NavMeshAgent::OnDisable() {
  velocity_ = {};
  // Find rather than Get, since Get could start a mesh build just to disable an agent.
  if (auto* s = NavMeshService::Find()) s->Remove(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  auto* s = NavMeshService::Find();
  if (s && s->built()) {
    Vector3 at;
    unsigned int ref;
    if (!s->Nearest(target, {2, 4, 2}, at, ref)) return false;  // keeps the old path
    target_ = at;
  } else {
    target_ = target;  // applied once a mesh exists
  }
  destination_ = target;
  hasPath_ = true;
  arrived_ = false;
  stoppedShort_ = false;
  if (s) s->ApplyTarget(this);
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  arrived_ = false;
  if (auto* s = NavMeshService::Find()) s->ApplyTarget(this);
}

void NavMeshAgent::SetIsStopped(bool value) {
  isStopped_ = value;
  if (auto* s = NavMeshService::Find()) s->ApplyTarget(this);
}

float NavMeshAgent::remainingDistance() const {
  auto* s = NavMeshService::Find();
  return s ? s->RemainingDistance(this) : 0;
}

bool NavMeshAgent::Warp(Vector3 position) {
  auto* s = NavMeshService::Find();
  if (!s || !isActiveAndEnabled()) return false;
  if (!s->Place(this, position)) return false;
  s->ApplyTarget(this);
  return true;
}

}  // namespace bb
