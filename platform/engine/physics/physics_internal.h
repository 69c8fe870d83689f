#pragma once
// The Bullet side of the physics service, shared by the physics sources and
// the ragdoll's joints. Nothing outside platform/ includes it.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/physics/joint.h"
#include "platform/engine/physics/physics_world.h"

namespace bb::detail {

// Collision groups of the simulation (queries filter by their own rules).
enum : int {
  kGroupSolid = 1,  // static and kinematic shapes, controllers
  kGroupBody = 2,   // dynamic bodies
  kGroupQuery = 4,  // triggers and the query copies of dynamic bodies' shapes
};

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, Vector3 scale);

// Bullet's world, but a body asleep is not carried through the motion
// prediction: it has no velocity, and Bullet would still damp it (two powf)
// and integrate its pose every step.
class SteppingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
};

struct ColliderProxy {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, kept to spare the walk through its object
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  int group = 0;  // 0: not in the Bullet world
  ShapeDesc desc;
  Vector3 scale;
  Vector3 pos;
  Quaternion rot;
  bool posed = false;
  bool trigger = false;
  Rigidbody* body = nullptr;  // the enabled attached body
  Vector3 inBodyPos;          // pose in the body's space when the body was built
  Quaternion inBodyRot;
  // The body is this one shape at its own pose, and its Bullet body stands for
  // the collider in queries: `object` stays out of the world (group 0).
  bool carried = false;
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  Transform* transform = nullptr;  // the body's
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::unique_ptr<btRigidBody> body;  // dynamic, or kinematic with shapes
  bool kinematic = false;             // `body` is a kinematic one: moved by its transform, never by Bullet
  bool solid = false;                 // has shapes, collides
  bool needsRebuild = true;
  bool queued = false;       // on this sync's rebuild list
  bool aabbPending = false;  // moved kinematic, its box not yet refreshed (on PhysicsImpl::aabbPending)
  Vector3 writtenPos;
  Quaternion writtenRot;
};

struct JointProxy {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;  // only while both bodies are simulated
  btRigidBody* a = nullptr;
  btRigidBody* b = nullptr;
  bool stale = true;  // settings changed: build again
};

struct PairState {
  Ref<Collider> a, b;
};

// A trigger and what is inside it, by their instance ids (the smaller first).
struct TriggerPair {
  std::pair<uint64_t, uint64_t> key;
  PairState state;
  size_t found = 0;  // the order the step found it in
};

struct TriggerEvent {
  Ref<Collider> a, b;
  bool enter;
};

struct PhysicsImpl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppingWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<ColliderProxy>> colliders;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<std::unique_ptr<JointProxy>> joints;
  // Proxies of switched-off colliders and bodies, kept for the next one that
  // switches on (pooled objects come and go many times a second).
  std::vector<std::unique_ptr<ColliderProxy>> spareColliders;
  std::vector<std::unique_ptr<BodyProxy>> spareBodies;
  std::vector<BodyProxy*> rebuild;  // bodies to rebuild in this sync, in the order found
  // Kinematic bodies moved by a sync before a step: the step refreshes their
  // boxes itself (they never sleep), so they are refreshed here only when a
  // query comes first.
  std::vector<BodyProxy*> aabbPending;
  std::vector<Collider*> overlapScratch;  // what one trigger touches, reused every step
  // Trigger pairs touching after the last step, ordered by key; the next step's list is made in
  // `pairsScratch` and swapped in, so a steady overlap allocates nothing.
  std::vector<TriggerPair> pairs;
  std::vector<TriggerPair> pairsScratch;
  std::vector<TriggerEvent> eventScratch;        // taken while a step's events are delivered
  std::vector<Ref<Component>> componentScratch;  // the handlers one event is delivered to
  bool dirty = true;
  Vector3 gravity;  // the one given to every body, set again when Physics::gravity changes
  uint64_t syncedStamp = ~uint64_t{0};
  double accumulator = 0;
  int steps = 0;

  static ColliderProxy*& ProxyOf(Collider* c) { return c->proxy_; }
  static BodyProxy*& ProxyOf(Rigidbody* rb) { return rb->proxy_; }
  static JointProxy*& ProxyOf(Joint* j) { return j->proxy_; }
  // Brings Bullet up to date with the transforms, for a query (every box
  // current) or for the step about to run (`forStep`: moved kinematic boxes are left to it).
  void Sync(bool forStep = false);
  void SyncPoses(bool forStep);
  void FlushAabbs();
  void QueueRebuild(BodyProxy* bp);
  void RebuildBody(BodyProxy& bp);
  void AddQueryObject(ColliderProxy& p, int group);
  void UpdateTriggers();
  void DropPairsOf(Collider* c);
  // Joints: constraints leave the world before either of their bodies does,
  // and come back once both bodies are simulated again.
  void DetachJoints(const btRigidBody* body);
  void UpdateJoints();
  void BuildJoint(JointProxy& jp, btRigidBody* a, btRigidBody* b);
};

// The Bullet body of a dynamic rigid body (null while kinematic or not yet built).
// A kinematic body with shapes has one too, kept out of this: nothing drives it.
btRigidBody* BulletBody(Rigidbody* rb);

}  // namespace bb::detail
