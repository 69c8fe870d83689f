/*
 * Forwards body settings, velocities and forces to Bullet, and keeps its own copy of the
 * velocities for when no Bullet body exists. Mass, drag, kinematic and rotation changes go through
 * Changed(), which only flags the body for a rebuild. Calls that push or wake the body fetch it
 * through Body(), which syncs the world first, so they act on current settings. The getters and
 * Sleep() take the existing body as it is.
 */
#include "platform/engine/physics/rigidbody.h"

#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics_internal.h"

namespace bb {

using detail::FromBt;
using detail::ToBt;

void Rigidbody::OnEnable() {
  // Re-enabled bodies (pooled objects) start at rest.
  velocity_ = {};
  angularVelocity_ = {};
  World::Current().Service<PhysicsWorld>().Add(this);
}

void Rigidbody::OnDisable() {
  // Find() gives null when no world exists, so disabling then does nothing instead of asking for a
  // service.
  if (auto* pw = PhysicsWorld::Find()) pw->Remove(this);
}

void Rigidbody::Changed() {
  // proxy_ may be null; the world is still marked dirty in that case.
  if (proxy_) proxy_->needsRebuild = true;
  if (auto* pw = PhysicsWorld::Find()) pw->MarkDirty();
}

void Rigidbody::SetMass(float value) {
  // The floor keeps the mass above zero, since AddForce divides by it.
  mass_ = std::max(value, 1e-4f);
  Changed();
}
void Rigidbody::SetDrag(float value) {
  drag_ = std::max(value, 0.0f);
  Changed();
}
void Rigidbody::SetAngularDrag(float value) {
  angularDrag_ = std::max(value, 0.0f);
  Changed();
}
void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  // Set directly on a live body, so this setting needs no rebuild.
  if (btRigidBody* b = detail::BulletBody(this))
    b->setGravity(value ? detail::ToBt(Physics::gravity) : btVector3(0, 0, 0));
}
void Rigidbody::SetIsKinematic(bool value) {
  // Setting the same value again must not clear the stored velocities or cause a rebuild.
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (value) velocity_ = angularVelocity_ = {};
  Changed();
}
void Rigidbody::SetFreezeRotation(bool value) {
  freezeRotation_ = value;
  Changed();
}

// The Bullet body, built first if settings changed since the last step.
static btRigidBody* Body(Rigidbody* rb) {
  if (auto* pw = PhysicsWorld::Find()) pw->SyncTransforms();
  return detail::BulletBody(rb);
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* b = detail::BulletBody(const_cast<Rigidbody*>(this));
  return b ? FromBt(b->getLinearVelocity()) : velocity_;
}
void Rigidbody::SetVelocity(Vector3 value) {
  if (isKinematic_) return;
  // Stored before the body is looked up, so velocity() can return it while there is no body.
  velocity_ = value;
  if (btRigidBody* b = Body(this)) {
    b->setLinearVelocity(ToBt(value));
    b->activate(true);
  }
}
Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* b = detail::BulletBody(const_cast<Rigidbody*>(this));
  return b ? FromBt(b->getAngularVelocity()) : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(Vector3 value) {
  if (isKinematic_) return;
  angularVelocity_ = value;
  if (btRigidBody* b = Body(this)) {
    b->setAngularVelocity(ToBt(value));
    b->activate(true);
  }
}

namespace {
// Applies a force of any mode, at the centre of mass when `at` is null.
void Apply(Rigidbody* rb, btRigidBody* b, Vector3 force, const Vector3* at, ForceMode mode) {
  b->activate(true);
  btVector3 f = ToBt(force);
  // Bullet divides by mass, so multiplying first cancels it: a VelocityChange of 3 on mass 2
  // becomes an impulse of 6, which adds 3.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= rb->mass();
  bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (!at) {
    if (instant)
      b->applyCentralImpulse(f);
    else
      b->applyCentralForce(f);
    return;
  }
  // Bullet wants the offset from the centre of mass, not a world position.
  btVector3 rel = ToBt(*at) - b->getCenterOfMassPosition();
  if (instant)
    b->applyImpulse(f, rel);
  else
    b->applyForce(f, rel);
}
}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic_) return;
  if (btRigidBody* b = Body(this)) {
    Apply(this, b, force, nullptr, mode);
  } else {
    // Not simulated (disabled): only instant changes can be kept.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    // Added whole, whereas an impulse is divided by mass: 6 on mass 2 adds 3 as Impulse but 6
    // here.
    if (mode == ForceMode::VelocityChange) velocity_ += force;
  }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (isKinematic_) return;
  if (btRigidBody* b = Body(this)) {
    Apply(this, b, force, &position, mode);
  } else {
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += force;
  }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* b = Body(this);
  // Without a body the torque is dropped in every mode, unlike AddForce, which keeps instant
  // changes.
  if (!b) return;
  b->activate(true);
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: b->applyTorque(t * mass_); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->applyTorqueImpulse(t * mass_); break;
  }
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = detail::BulletBody(const_cast<Rigidbody*>(this));
  // With no Bullet body the answer is false, not asleep.
  return b && !b->isActive();
}

void Rigidbody::Sleep() {
  btRigidBody* b = detail::BulletBody(this);
  if (!b) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  // Forcing the state applies it whatever the current one is; the velocities were zeroed first so
  // that a later wake starts from rest.
  b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Body(this)) b->activate(true);
}

}  // namespace bb
