/*
 * Turns Joint components into Bullet hinge or cone-twist constraints and keeps them in step with
 * their bodies. Setters mark the proxy stale and the world dirty; the next sync rebuilds bodies
 * first, then UpdateJoints drops outdated constraints and has BuildJoint make new ones.
 * DetachJoints takes constraints out before a body leaves the world. The frame on the connected
 * body is stored in the Joint itself, so it outlives those rebuilds.
 */
#include "platform/engine/physics/joint.h"

#include "platform/engine/physics/physics_internal.h"

namespace bb {

void Joint::OnEnable() { World::Current().Service<PhysicsWorld>().Add(this); }

void Joint::OnDisable() {
  if (auto* pw = PhysicsWorld::Find()) pw->Remove(this);
}

void Joint::Changed(bool forgetRelation) {
  // The stored frame was derived from the old anchor, axis or connected body, so the next build
  // must take it again from the poses of that moment.
  if (forgetRelation) hasRelation_ = false;
  if (proxy_) proxy_->stale = true;
  if (auto* pw = PhysicsWorld::Find()) pw->MarkDirty();
}

void Joint::SetType(JointType value) {
  type_ = value;
  Changed(false);
}
void Joint::SetConnectedBody(Rigidbody* value) {
  connectedBody_ = value;
  Changed(true);
}
void Joint::SetAnchor(Vector3 value) {
  anchor_ = value;
  Changed(true);
}
void Joint::SetAxis(Vector3 value) {
  axis_ = value.sqrMagnitude() > 1e-12f ? value.normalized() : Vector3::right();
  Changed(true);
}
void Joint::SetAngleLimits(float low, float high) {
  // Sorted here, so (30, -10) is stored as -10 to 30.
  lowAngle_ = std::min(low, high);
  highAngle_ = std::max(low, high);
  Changed(false);
}
void Joint::SetConeLimits(float swing, float twist) {
  swingLimit_ = std::clamp(swing, 0.0f, 180.0f);
  twistLimit_ = std::clamp(twist, 0.0f, 180.0f);
  Changed(false);
}
void Joint::SetEnableCollision(bool value) {
  enableCollision_ = value;
  Changed(false);
}

bool Joint::isConnected() const {
  // Constraints are built only during a sync, so without this a joint changed a moment ago would
  // report its old state.
  if (auto* pw = PhysicsWorld::Find()) pw->SyncTransforms();
  return proxy_ && proxy_->constraint;
}

namespace detail {

namespace {
btTransform Frame(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// The simulated Bullet body of an enabled Rigidbody, or null.
btRigidBody* Simulated(Rigidbody* rb) {
  if (!rb || !rb->isActiveAndEnabled()) return nullptr;
  return BulletBody(rb);
}
}  // namespace

void PhysicsImpl::DetachJoints(const btRigidBody* body) {
  for (auto& jp : joints) {
    if (!jp->constraint || (jp->a != body && jp->b != body)) continue;
    world.removeConstraint(jp->constraint.get());
    jp->constraint.reset();
    jp->a = jp->b = nullptr;
  }
}

void PhysicsImpl::UpdateJoints() {
  for (auto& jp : joints) {
    Joint* j = jp->joint;
    btRigidBody* a = Simulated(j->GetComponent<Rigidbody>());
    btRigidBody* b = Simulated(j->connectedBody());
    if (jp->constraint && (jp->stale || jp->a != a || jp->b != b)) {
      world.removeConstraint(jp->constraint.get());
      jp->constraint.reset();
      jp->a = jp->b = nullptr;
    }
    // A joint whose connected body is its own gets no constraint; one with a missing body waits
    // for a later sync.
    if (!jp->constraint && a && b && a != b) BuildJoint(*jp, a, b);
  }
}

void PhysicsImpl::BuildJoint(JointProxy& jp, btRigidBody* a, btRigidBody* b) {
  Joint* j = jp.joint;
  Transform* ta = j->transform();
  Transform* tb = j->connectedBody()->transform();
  Vector3 pa = ta->position();
  Quaternion qa = ta->rotation();
  // Bullet's hinge turns about the frame's Z axis, its cone twists about X.
  Vector3 frameAxis = j->type() == JointType::Hinge ? Vector3::forward() : Vector3::right();
  // Only position and rotation are undone, so the scale stays in: anchor (1, 0, 0) on an object
  // scaled by 2 gives (2, 0, 0), as Bullet bodies carry no scale.
  Vector3 localAnchor = qa.Inverse() * (ta->TransformPoint(j->anchor()) - pa);
  Quaternion localRot = Quaternion::FromToRotation(frameAxis, j->axis());
  if (!j->hasRelation_) {
    Quaternion qb = tb->rotation();
    j->connectedAnchor_ = qb.Inverse() * (ta->TransformPoint(j->anchor()) - tb->position());
    // Makes both frames coincide in world space at this moment, so the limits count from the pose
    // at first connection.
    j->connectedRotation_ = qb.Inverse() * qa * localRot;
    j->hasRelation_ = true;
  }
  btTransform fa = Frame(localAnchor, localRot);
  btTransform fb = Frame(j->connectedAnchor_, j->connectedRotation_);
  if (j->type() == JointType::Hinge) {
    auto hinge = std::make_unique<btHingeConstraint>(*a, *b, fa, fb);
    hinge->setLimit(j->lowAngle() * Mathf::Deg2Rad, j->highAngle() * Mathf::Deg2Rad);
    jp.constraint = std::move(hinge);
  } else {
    auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, fa, fb);
    float swing = j->swingLimit() * Mathf::Deg2Rad;
    cone->setLimit(swing, swing, j->twistLimit() * Mathf::Deg2Rad);
    jp.constraint = std::move(cone);
  }
  // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
  // negation.
  world.addConstraint(jp.constraint.get(), !j->enableCollision());
  a->activate(true);
  b->activate(true);
  jp.a = a;
  jp.b = b;
  jp.stale = false;
}

}  // namespace detail
}  // namespace bb
