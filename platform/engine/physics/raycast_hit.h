#pragma once
// The result of a ray, line or sweep query.
#include "platform/engine/core/math.h"

namespace bb {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace bb
