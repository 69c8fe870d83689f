/*
 * Keeps colliders registered with the physics world while they are enabled and tells it when their
 * settings change. Setters store the value and mark the world dirty; the next sync reads
 * shapeDesc() again and rebuilds the Bullet shape if the description differs from the proxy's
 * copy. bounds() goes around that and measures a temporary shape at the transform's current pose.
 */
#include "platform/engine/physics/collider.h"

#include "platform/engine/physics/physics_internal.h"
#include "platform/engine/physics/rigidbody.h"

namespace bb {

void Collider::OnEnable() { World::Current().Service<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
  if (auto* pw = PhysicsWorld::Find()) pw->Remove(this);
}

void Collider::Changed() {
  if (auto* pw = PhysicsWorld::Find()) pw->MarkDirty();
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  Changed();
}

void Collider::SetCenter(Vector3 value) {
  center_ = value;
  Changed();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr; }

Bounds Collider::bounds() const {
  btTransform pose(detail::ToBt(transform()->rotation()), detail::ToBt(transform()->TransformPoint(center())));
  Vector3 s = transform()->lossyScale();
  // A mirrored axis counts by its size: with scale -2 and size 1 the half extent is 1, where the
  // signed value would be clamped to MakeShape's 0.001 minimum.
  auto shape = detail::MakeShape(shapeDesc(), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  btVector3 lo, hi;
  shape->getAabb(pose, lo, hi);
  Vector3 a = detail::FromBt(lo), b = detail::FromBt(hi);
  return {(a + b) * 0.5f, (b - a) * 0.5f};
}

void BoxCollider::SetSize(Vector3 value) {
  size_ = value;
  Changed();
}
ShapeDesc BoxCollider::shapeDesc() const {
  ShapeDesc d;
  d.type = ColliderShape::Box;
  d.center = center();
  d.size = size_;
  return d;
}

void SphereCollider::SetRadius(float value) {
  radius_ = value;
  Changed();
}
ShapeDesc SphereCollider::shapeDesc() const {
  ShapeDesc d;
  d.type = ColliderShape::Sphere;
  d.center = center();
  d.radius = radius_;
  return d;
}

void CapsuleCollider::SetRadius(float value) {
  radius_ = value;
  Changed();
}
void CapsuleCollider::SetHeight(float value) {
  height_ = value;
  Changed();
}
void CapsuleCollider::SetDirection(int value) {
  // Kept as given; MakeShape clamps it to 0..2, so 5 acts as Z.
  direction_ = value;
  Changed();
}
ShapeDesc CapsuleCollider::shapeDesc() const {
  ShapeDesc d;
  d.type = ColliderShape::Capsule;
  d.center = center();
  d.radius = radius_;
  d.height = height_;
  d.direction = direction_;
  return d;
}

}  // namespace bb
