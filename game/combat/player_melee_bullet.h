#pragma once
// The player's melee hit: at the end of the frame it appears, one ray or line
// test of `Range` metres; a hit leaves the surface effect and deals damage. The
// object goes away one frame later either way.
#include <string>

#include "game/combat/melee_scan.h"

class PlayerMeleeBullet : public bb::Component {
 public:
  using HitScanType = MeleeHitScanType;

  float Range = 100;
  int damage = 5;
  float unpin = 10;
  float force = 500;
  std::string ImpactEvent;
  HitScanType hitScanType = HitScanType::Raycast;
  bb::Ray myRay;
  bb::RaycastHit myHit;
  int LayerMask = bb::LayerMask::Everything;

  void OnEnable() override;

 private:
  bb::Routine TryHit();
};
