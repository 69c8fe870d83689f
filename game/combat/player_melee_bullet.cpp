/*
 * Delivers one melee strike each time the object is enabled, using the shared scan and the same
 * damage path as the bullets, then leaves through the framework's despawn.
 */
#include "game/combat/player_melee_bullet.h"

#include "game/combat/player_hit.h"
#include "platform/engine/physics/collider.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/surface_effects.h"

using namespace bb;

void PlayerMeleeBullet::OnEnable() { StartCoroutine(TryHit(), "TryHit"); }

Routine PlayerMeleeBullet::TryHit() {
  // The scan reads the transform after this wait, so a position set later in the same frame still
  // counts.
  co_await EndOfFrame{};
  if (MeleeScan(transform(), hitScanType, Range, LayerMask, myRay, myHit)) {
    transform()->SetPositionAndRotation(myHit.point, Quaternion::LookRotation(myHit.normal));
    GameObject* struck = myHit.collider ? myHit.collider->gameObject() : nullptr;
    SurfaceEffects::Get().SpawnHitEffect(ImpactEvent, myHit.point, myHit.normal, struck);
    TryDamage(myHit, damage, unpin, force, myRay);
  }
  co_await NextFrame{};
  FpsDespawn(gameObject());
}
