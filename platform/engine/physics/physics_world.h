#pragma once
// The per-world physics service: keeps Bullet in step with the scene's
// colliders and bodies, runs the simulation at Time::fixedDeltaTime on game
// time and delivers trigger enter/exit. Game code uses the Physics:: calls.
#include <memory>
#include <vector>

#include "platform/engine/core/engine.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/joint.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/engine/physics/rigidbody.h"

namespace bb {

namespace detail {
struct PhysicsImpl;
}

class PhysicsWorld : public WorldService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void OnPhysics() override;

  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);
  void Add(Joint* j);
  void Remove(Joint* j);
  void MarkDirty();  // a collider or body setting changed

  void SyncTransforms();
  // One fixed step of `dt` seconds (OnPhysics calls it as game time passes).
  void Simulate(float dt);

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
               const Collider* ignore = nullptr);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, bool includeTriggers);

  // Raised before each fixed step with its length, after bodies are brought up
  // to date: the place for controllers that drive bodies (ragdoll muscles).
  Event<float> beforeStep;

  int stepCount() const;
  detail::PhysicsImpl& impl() { return *impl_; }
  // The service of the current world, or null while none exists.
  static PhysicsWorld* Find();

 private:
  std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace bb
