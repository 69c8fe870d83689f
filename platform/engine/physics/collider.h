#pragma once
// Colliders: the shapes that ray casts, overlaps, triggers and bodies see.
// A collider uses its object's layer and follows its transform; fields are
// read lazily, so setting them right after AddComponent is fine.
#include "platform/engine/core/engine.h"

namespace bb {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderProxy;
struct PhysicsImpl;
}  // namespace detail

struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(Vector3 p) const {
    Vector3 d = p - center;
    return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
  }
};

enum class ColliderShape { Box, Sphere, Capsule };

// What the physics world builds a shape from (local to the collider's transform).
struct ShapeDesc {
  ColliderShape type = ColliderShape::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule, caps included
  int direction = 1;      // capsule axis: 0 X, 1 Y, 2 Z
  bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 value);

  // Level geometry the navigation mesh is built from.
  bool navStatic = false;

  // The rigid body on this object or the nearest parent (enabled or not), or null.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider.
  Bounds bounds() const;

  virtual ShapeDesc shapeDesc() const = 0;
  virtual bool isCharacterController() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void Changed();

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsImpl;
  detail::ColliderProxy* proxy_ = nullptr;
  Vector3 center_;
  bool isTrigger_ = false;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vector3 size, Vector3 center = {}) : size_(size) { SetCenter(center); }
  Vector3 size() const { return size_; }
  void SetSize(Vector3 value);
  ShapeDesc shapeDesc() const override;

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, Vector3 center = {}) : radius_(radius) { SetCenter(center); }
  float radius() const { return radius_; }
  void SetRadius(float value);
  ShapeDesc shapeDesc() const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1, Vector3 center = {})
      : radius_(radius), height_(height), direction_(direction) {
    SetCenter(center);
  }
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int value);
  ShapeDesc shapeDesc() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace bb
