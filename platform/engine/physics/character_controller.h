#pragma once
// A kinematic capsule mover for players and walking characters: Move sweeps the
// capsule, slides along walls, climbs steps up to stepOffset and walkable
// slopes, and reports whether it ended on the ground. The capsule stays upright.
#include "platform/engine/physics/collider.h"

namespace bb {

enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
  float skinWidth = 0.02f;   // gap kept to every surface
  float minMoveDistance = 0;
  int collisionMask = LayerMask::Everything;

  // Moves by `motion` (world units, caller applies gravity) and returns where it touched.
  int Move(Vector3 motion);
  bool isGrounded() const { return isGrounded_; }
  int collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }

  ShapeDesc shapeDesc() const override;
  bool isCharacterController() const override { return true; }

 private:
  bool isGrounded_ = false;
  int flags_ = CollisionNone;
  Vector3 velocity_;
};

}  // namespace bb
