#pragma once
// A joint holds the rigid body on its object to a connected body: a hinge
// (one axis, angle limits) or a cone-twist (swing cone and twist limit about
// an axis). The relation is taken from the two bodies' poses when the joint
// first connects and kept from then on, also after a body is rebuilt.
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/rigidbody.h"

namespace bb {

namespace detail {
struct JointProxy;
struct PhysicsImpl;
}  // namespace detail

enum class JointType { Hinge, ConeTwist };

class Joint : public Component {
 public:
  Joint() = default;
  Joint(JointType type, Rigidbody* connected) : type_(type), connectedBody_(connected) {}

  JointType type() const { return type_; }
  void SetType(JointType value);
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* value);
  // Pivot in this object's local space.
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 value);
  // Hinge axis, or the twist axis of a cone-twist, in this object's local space.
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 value);

  // Hinge: this body's turn about the axis relative to the connected body, degrees.
  float lowAngle() const { return lowAngle_; }
  float highAngle() const { return highAngle_; }
  void SetAngleLimits(float low, float high);
  // Cone-twist: half-angles of the swing cone and of the twist, degrees.
  float swingLimit() const { return swingLimit_; }
  float twistLimit() const { return twistLimit_; }
  void SetConeLimits(float swing, float twist);
  // Whether the two joined bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);

  // Whether the constraint is in the simulation (both bodies dynamic and enabled).
  bool isConnected() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsImpl;
  void Changed(bool forgetRelation);
  detail::JointProxy* proxy_ = nullptr;
  JointType type_ = JointType::ConeTwist;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 axis_{1, 0, 0};
  float lowAngle_ = -90, highAngle_ = 90;
  float swingLimit_ = 45, twistLimit_ = 30;
  bool enableCollision_ = false;
  // The joint frame in the connected body's space, fixed at first connection.
  bool hasRelation_ = false;
  Vector3 connectedAnchor_;
  Quaternion connectedRotation_;
};

}  // namespace bb
