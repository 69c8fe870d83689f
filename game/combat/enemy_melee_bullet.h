#pragma once
// An enemy's short hit: on "OnMessage_CanFire" one ray or line test of `Range`
// metres; a hit leaves the surface effect, and hurts only the player's layer.
// The object goes away one frame later either way.
#include <string>

#include "game/combat/melee_scan.h"

class EnemyMeleeBullet : public bb::Component {
 public:
  using HitScanType = MeleeHitScanType;

  float Range = 3;
  int damage = 10;
  std::string ImpactEvent;
  HitScanType hitScanType = HitScanType::Raycast;
  bb::Ray myRay;
  bb::RaycastHit myHit;
  int LayerMask = bb::LayerMask::Everything;

  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
  void OnMessage_CanFire();

 private:
  bb::Routine DestroyNextFrame();
};
