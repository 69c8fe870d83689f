#include "game/combat/tovo_fire_aim.h"

#include "game/util/tovo_utility.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/fps_hooks.h"

using namespace bb;

namespace {
// The aim that the shooter's hook currently asks.
Ref<Tovo_FireAim>& HookOwner() {
  static Ref<Tovo_FireAim> owner;
  return owner;
}
}  // namespace

void Tovo_FireAim::OnEnable() {
  HookOwner() = this;
  FpsHooks::Get().aimRotation = [](Vector3 firePosition) {
    Tovo_FireAim* aim = HookOwner().get();
    return aim ? aim->AimRotation(firePosition) : Quaternion::identity();
  };
  FpsHooks::Get().firePosition = [](Vector3 muzzle) {
    Tovo_FireAim* aim = HookOwner().get();
    return aim ? aim->FirePosition(muzzle) : muzzle;
  };
}

void Tovo_FireAim::OnDisable() {
  if (HookOwner().get() != this) return;
  HookOwner().reset();
  if (World* w = World::CurrentOrNull())
    if (auto* hooks = w->FindService<FpsHooks>()) {
      hooks->aimRotation = nullptr;
      hooks->firePosition = nullptr;
    }
}

Transform* Tovo_FireAim::ViewTransform() const {
  // The gun sits below the first-person camera; without a camera component
  // the object above the gun is the view.
  if (Camera* cam = GetComponentInParent<Camera>()) return cam->transform();
  if (Camera* cam = Camera::main()) return cam->transform();
  return transform()->parent() ? transform()->parent() : transform();
}

// The muzzle sits ahead of the eye, beyond the player's capsule: against a wall
// or a crate it is inside it, and a shot from there would aim back through the
// wall. Then the shot leaves from the eye.
Vector3 Tovo_FireAim::FirePosition(Vector3 muzzle) {
  const Vector3 eye = ViewTransform()->position();
  RaycastHit blocked;
  return Physics::Linecast(eye, muzzle, blocked, fireLayerMask) ? eye : muzzle;
}

Quaternion Tovo_FireAim::AimRotation(Vector3 firePosition) {
  Transform* view = ViewTransform();
  aimRay = Ray(view->position(), view->forward());
  aimHasHit = Physics::Raycast(aimRay, aimHit, fireRange, fireLayerMask);
  if (aimHasHit) {
    targetPoint = aimHit.point;
  } else if (Camera* cam = view->gameObject()->GetComponent<Camera>()) {
    targetPoint = cam->ViewportToWorldPoint({0.5f, 0.5f, fireRange});
  } else {
    targetPoint = view->position() + view->forward() * fireRange;
  }
  return Tovo_Utility::GetLookAtRotation(firePosition, targetPoint);
}
