/*
 * Gives a case a new random velocity and spin on each enable, overwriting whatever its last flight
 * left on the rigid body.
 */
#include "game/combat/shell_eject.h"

#include "platform/engine/core/random.h"
#include "platform/engine/physics/rigidbody.h"

using namespace bb;

Vector3 ShellEject::LaunchVelocity(Quaternion rotation, Vector3 jitter) const {
  // With spread 0.35, a jitter of 1 turns sideSpeed 1.8 into 1.8 * 1.35 = 2.43.
  const Vector3 local{sideSpeed * (1 + spread * jitter.x), upSpeed * (1 + spread * jitter.y),
                      -backSpeed * (1 + spread * jitter.z)};
  return rotation * local;
}

void ShellEject::OnEnable() {
  auto* body = GetComponent<Rigidbody>();
  if (!body) return;
  auto r = [] { return Random::RangeFloat(-1, 1); };
  body->SetVelocity(LaunchVelocity(transform()->rotation(), {r(), r(), r()}));
  body->SetAngularVelocity({tumble * r(), tumble * r(), tumble * r()});
}
