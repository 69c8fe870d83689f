/*
 * Moves an upright capsule through the physics world by sweeping it rather than simulating it.
 * Move pushes the capsule out of overlaps, lifts it by the step height if grounded, slides it
 * horizontally, lowers it again, applies the vertical part and clears overlaps once more. Mover
 * does the geometry on a capsule centre held by the caller, and the transform is written once at
 * the end. The touch flags gathered on the way decide isGrounded_, which the next Move uses to
 * allow a step.
 */
#include "platform/engine/physics/character_controller.h"

#include "platform/engine/physics/physics_internal.h"

namespace bb {

using detail::FromBt;
using detail::ToBt;

namespace {

// Skips objects without a collider, the controller itself, triggers and layers outside the mask;
// both callbacks share this rule.
bool Solid(const btCollisionObject* obj, const Collider* self, int mask) {
  auto* c = static_cast<Collider*>(obj->getUserPointer());
  return c && c != self && !c->isTrigger() && LayerMask::Contains(mask, c->gameObject()->layer);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const Collider* self;
  int mask;
  // Normalizing needs a sweep of some length, which Sweep ensures by returning early for tiny
  // motions.
  btVector3 dir;
  SweepCallback(const btVector3& a, const btVector3& b, const Collider* s, int m)
      : ClosestConvexResultCallback(a, b), self(s), mask(m), dir((b - a).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Solid(static_cast<btCollisionObject*>(proxy->m_clientObject), self, mask);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we move away from do not block (we may be touching them).
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const Collider* self;
  int mask;
  float depth = 0;
  btVector3 push{0, 0, 0};
  PenetrationCallback(const btCollisionObject* p, const Collider* s, int m) : probe(p), self(s), mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Solid(static_cast<btCollisionObject*>(proxy->m_clientObject), self, mask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float d = -cp.getDistance();
    if (d <= depth) return 0;
    depth = d;
    // Bullet's normal points from B towards A. It is flipped when the probe is B, so push leads
    // the probe out of the obstacle.
    push = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0;
  }
};

struct Hit {
  bool hit = false;
  float fraction = 1;
  Vector3 normal;
};

class Mover {
 public:
  // Bullet's capsule height leaves out the round caps: height 2 with radius 0.5 gives a middle
  // section of 1. A height below twice the radius becomes a sphere.
  Mover(detail::PhysicsImpl& im, CharacterController& cc)
      : im_(im), cc_(cc), shape_(std::max(cc.radius, 0.01f), std::max(cc.height - 2 * cc.radius, 0.0f)) {
    probe_.setCollisionShape(&shape_);
  }

  Hit Sweep(Vector3 from, Vector3 to) {
    Hit h;
    if ((to - from).sqrMagnitude() < 1e-12f) return h;
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), &cc_, cc_.collisionMask);
    im_.world.convexSweepTest(&shape_, a, b, cb, 0);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.fraction = cb.m_closestHitFraction;
    h.normal = FromBt(cb.m_hitNormalWorld).normalized();
    return h;
  }

  // Moves as far as it can along `motion`, keeping the skin gap; returns the hit.
  Hit Advance(Vector3& pos, Vector3 motion) {
    float len = motion.magnitude();
    Hit h = Sweep(pos, pos + motion);
    if (!h.hit) {
      pos += motion;
      return h;
    }
    // A hit halfway along a motion of 1 with a skin of 0.02 gives a travel of 0.48. The clamp
    // prevents a backward step when the surface is already closer than the skin.
    float travel = std::max(0.0f, h.fraction * len - cc_.skinWidth);
    pos += motion / len * travel;
    return h;
  }

  void Slide(Vector3& pos, Vector3 motion, bool vertical, int& flags) {
    float cosSlope = std::cos(cc_.slopeLimit * Mathf::Deg2Rad);
    for (int i = 0; i < 4 && motion.sqrMagnitude() > 1e-10f; ++i) {
      Hit h = Advance(pos, motion);
      if (!h.hit) return;
      Vector3 rest = motion * (1 - h.fraction);
      Vector3 n = h.normal;
      // A slopeLimit of 45 degrees gives a cosine of about 0.707, so a normal with y 0.8 is ground
      // and one with y 0.6 is a wall.
      if (n.y >= cosSlope) {
        flags |= CollisionBelow;
        if (vertical) return;  // standing on walkable ground
      } else if (n.y < -0.7f) {
        flags |= CollisionAbove;
        if (vertical) return;
      } else {
        flags |= CollisionSides;
        // Walls are walls: no climbing them by sliding up.
        if (!vertical) n = Vector3{n.x, 0, n.z}.normalized();
      }
      if (n.sqrMagnitude() < 0.5f) return;
      // What is left of the motion continues along the surface, for up to four hits in a row, as
      // in a corner.
      motion = Vector3::ProjectOnPlane(rest, n);
    }
  }

  void Depenetrate(Vector3& pos) {
    // Resolves the deepest contact per pass and tests again, since leaving one obstacle can push
    // the capsule into another.
    for (int i = 0; i < 4; ++i) {
      probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      PenetrationCallback cb(&probe_, &cc_, cc_.collisionMask);
      im_.world.contactTest(&probe_, cb);
      if (cb.depth <= 1e-4f) return;
      pos += FromBt(cb.push).normalized() * (cb.depth + cc_.skinWidth * 0.5f);
    }
  }

 private:
  detail::PhysicsImpl& im_;
  CharacterController& cc_;
  btCapsuleShape shape_;
  btCollisionObject probe_;
};

}  // namespace

ShapeDesc CharacterController::shapeDesc() const {
  ShapeDesc d;
  d.type = ColliderShape::Capsule;
  d.center = center();
  d.radius = radius;
  d.height = height;
  d.direction = 1;
  return d;
}

int CharacterController::Move(Vector3 motion) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return CollisionNone;
  PhysicsWorld& pw = World::Current().Service<PhysicsWorld>();
  pw.SyncTransforms();
  // Too short a motion keeps the previous flags, grounded state and velocity. With the default of
  // 0, even a zero motion runs in full.
  if (motion.magnitude() < minMoveDistance) return flags_;

  Transform* t = transform();
  Vector3 start = t->position();
  Vector3 pos = start + center();
  Mover mover(pw.impl(), *this);
  int flags = CollisionNone;
  mover.Depenetrate(pos);

  Vector3 horizontal{motion.x, 0, motion.z};
  Vector3 vertical{0, motion.y, 0};
  float lifted = 0;
  if (horizontal.sqrMagnitude() > 1e-10f && stepOffset > 0 && isGrounded_) {
    float before = pos.y;
    mover.Advance(pos, {0, stepOffset, 0});
    // The rise actually achieved, which a low ceiling can make smaller than stepOffset. The same
    // amount is taken back after the slide.
    lifted = pos.y - before;
  }
  mover.Slide(pos, horizontal, false, flags);
  if (lifted > 0) {
    Hit h = mover.Advance(pos, {0, -lifted, 0});
    // Landing on walkable ground here counts as grounded even when the motion has no vertical
    // part.
    if (h.hit && h.normal.y >= std::cos(slopeLimit * Mathf::Deg2Rad)) flags |= CollisionBelow;
  }
  mover.Slide(pos, vertical, true, flags);
  mover.Depenetrate(pos);

  t->SetPosition(pos - center());
  // Measured from the real displacement, so blocked motion does not count and pushes out of
  // overlaps do.
  velocity_ = Time::deltaTime > 0 ? (t->position() - start) / Time::deltaTime : Vector3{};
  flags_ = flags;
  isGrounded_ = (flags & CollisionBelow) != 0;
  return flags;
}

}  // namespace bb
