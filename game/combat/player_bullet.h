#pragma once
// The player's bullet or missile: pooled, launched by "OnMessage_CanFire", it
// flies by one ray cast per frame (so a fast shot cannot skip a thin wall),
// and goes back to the pool at its hit or at the end of its lifetime.
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/physics/raycast_hit.h"

class PlayerBullet : public bb::Component {
 public:
  enum class BulletType : int32_t { Bullet = 0, Missal = 1 };

  BulletType CurrentBulletType = BulletType::Bullet;
  const bb::Template* explosionObj = nullptr;
  float speed = 1000;
  float maxLifeTime = 3;
  int damage = 20;
  bb::Ray myRay;
  bb::RaycastHit myHit;
  float unpin = 10;
  float force = 500;
  int layerMask = bb::LayerMask::Everything;
  std::string ImpactEvent;
  bool canMove = false;
  bool scorches = false;  // a heavy round: it also leaves a scorch where it strikes

  void OnEnable() override;
  void Update() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;

  void OnMessage_CanFire() { canMove = true; }

 private:
  bb::Routine LifeTime(float seconds);
  void BackToPool();
};
