#pragma once
// The game's aim for the player's shots: a ray from the first-person camera
// along its view, at most `fireRange` long, against `fireLayerMask`. Shots
// leave the muzzle towards what it hits, or towards the point `fireRange`
// ahead of the view centre, so they converge under the crosshair.
// Sits on each gun next to its shooter; the drawn gun owns the aim hook.
#include "platform/engine/core/engine.h"
#include "platform/engine/physics/raycast_hit.h"

class Tovo_FireAim : public bb::Component {
 public:
  float fireRange = 100;
  int fireLayerMask = bb::LayerMask::Everything;
  bb::Vector3 targetPoint;  // the last aim point
  bb::Ray aimRay;
  bb::RaycastHit aimHit;
  bool aimHasHit = false;

  void OnEnable() override;
  void OnDisable() override;

  // Casts the aim ray, updates `targetPoint` and returns the rotation from
  // `firePosition` towards it (world up).
  bb::Quaternion AimRotation(bb::Vector3 firePosition);
  // The muzzle, or the view's own position when something on `fireLayerMask`
  // lies between the view and the muzzle.
  bb::Vector3 FirePosition(bb::Vector3 muzzle);

 private:
  bb::Transform* ViewTransform() const;
};
