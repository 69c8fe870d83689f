#pragma once
// Keeps the player in the level: while it stands on firm ground (ground under its middle and under
// each side of it) the spot is remembered; when it drops below `fallLimitY` (over a railing into a
// gorge, or out of the world by any other way) it is put back on the last such spot, its fall
// stopped, with one log line. Only on the player, next to its PlayerController.
#include "platform/engine/core/engine.h"

class PlayerFallGuard : public bb::Component {
 public:
  float fallLimitY = -2.0f;  // the player's position (its middle) below this counts as fallen
  float footReach = 0.6f;    // how far round its middle the ground must go on for a spot to be firm
  float groundBelow = 1.6f;  // how far under its middle the ground may be
  int groundMask = bb::LayerMask::Everything;
  float probeStep = 0.25f;  // the ground is probed again once the player has moved this far

  void Start() override;
  void LateUpdate() override;
  bb::Vector3 lastSafe() const { return lastSafe_; }
  int putBackCount() const { return putBacks_; }

 private:
  bool FirmGroundAt(bb::Vector3 position) const;
  bb::Vector3 lastSafe_;
  bb::Vector3 lastProbed_;
  int putBacks_ = 0;
};
