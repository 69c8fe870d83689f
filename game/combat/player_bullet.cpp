/*
 * Flies a pooled projectile from launch to strike. OnEnable starts the lifetime and records the
 * ray, the launch message sets canMove, and Update then looks one step ahead each frame and either
 * moves or resolves the strike. A strike and the end of the lifetime both finish in BackToPool,
 * which clears canMove so that a reused copy waits for its next launch message.
 */
#include "game/combat/player_bullet.h"

#include "game/combat/bullet_holes.h"
#include "game/combat/bullet_tracers.h"
#include "game/combat/combat_layers.h"
#include "game/combat/player_hit.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/physics/physics.h"
#include "platform/fps/messages.h"
#include "platform/fps/surface_effects.h"

using namespace bb;

void PlayerBullet::OnEnable() {
  if (SceneManager::ActiveSceneName() == "Home") return;
  StartCoroutine(LifeTime(maxLifeTime), "LifeTime");
  // Kept from the moment of enabling, because a strike turns the transform to the surface normal
  // and its forward no longer gives the shot's direction.
  myRay = Ray(transform()->position(), transform()->forward());
}

void PlayerBullet::OnMessage(std::string_view message, const MessageArg&) {
  if (message == msg::OnMessage_CanFire) OnMessage_CanFire();
}

void PlayerBullet::Update() {
  if (!canMove) return;
  // The cast is as long as this frame's move: speed 1000 over 0.02 s tests 20 units.
  float step = speed * Time::deltaTime;
  if (step <= 0) return;
  Transform* t = transform();
  Vector3 pos = t->position();
  Vector3 fwd = t->forward();
  if (!Physics::Raycast(pos, fwd, myHit, step, layerMask)) {
    t->SetPosition(pos + fwd * step);
    if (BulletTracers::Instance) BulletTracers::Instance->Streak(pos, pos + fwd * step);
    return;
  }
  if (BulletTracers::Instance) BulletTracers::Instance->Streak(pos, myHit.point);
  t->SetPositionAndRotation(myHit.point, Quaternion::LookRotation(myHit.normal));
  if (CurrentBulletType == BulletType::Bullet) {
    GameObject* struck = myHit.collider ? myHit.collider->gameObject() : nullptr;
    SurfaceEffects::Get().SpawnHitEffect(ImpactEvent, myHit.point, myHit.normal, struck);
    // Holes only on what stands still: a moving body or a bone would leave one in the air.
    const bool still = struck && !myHit.collider->attachedRigidbody() && struck->layer != CombatLayers::Enemy &&
                       struck->layer != CombatLayers::Ragdoll;
    if (still && BulletHoles::Instance) {
      BulletHoles::Instance->Leave(myHit.point, myHit.normal);
      if (scorches) BulletHoles::Instance->Scorch(myHit.point, myHit.normal);
    }
    TryDamage(myHit, damage, unpin, force, myRay);
  } else if (explosionObj) {
    MyPoolManager::Spawn(explosionObj, myHit.point, Quaternion::identity());
  }
  BackToPool();
}

Routine PlayerBullet::LifeTime(float seconds) {
  co_await WaitForSeconds{seconds};
  // Skips the despawn if the object is already inactive.
  if (gameObject()->activeSelf()) BackToPool();
}

void PlayerBullet::BackToPool() {
  canMove = false;
  MyPoolManager::Despawn(gameObject());
}
