#pragma once
// A rigid body: dynamic bodies are moved by the simulation and write their
// transform each step; kinematic ones follow their transform. Its shape is
// made of the non-trigger colliders on its object and below it.
#include "platform/engine/core/engine.h"

namespace bb {

namespace detail {
struct BodyProxy;
struct PhysicsImpl;
}  // namespace detail
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float value);
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool value);

  Vector3 velocity() const;
  void SetVelocity(Vector3 value);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(Vector3 value);
  Vector3 position() const { return transform()->position(); }

  // Kinematic bodies ignore forces, as engines do.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  // Stops the body and sends it to sleep at once: it stays where it is, costing
  // nothing per step, until a touch from a moving body, a force or a new
  // velocity wakes it.
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsImpl;
  void Changed();
  detail::BodyProxy* proxy_ = nullptr;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  Vector3 velocity_;  // kept while no dynamic body exists
  Vector3 angularVelocity_;
};

}  // namespace bb
