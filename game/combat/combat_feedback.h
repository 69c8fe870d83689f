#pragma once
// What the player's display tells about the fight: the combat code raises
// these, the head-up display's feedback listens. Plain events, so combat never
// reaches into the interface.
#include "platform/engine/core/engine.h"

enum class HitKind { Body, Head, Kill };

struct CombatFeedback {
  // The player's shot struck a live enemy (a kill wins over a head hit).
  static inline bb::Event<HitKind> PlayerHit;
  // The player took a blow from an attacker at this world position.
  static inline bb::Event<bb::Vector3> PlayerDamagedFrom;
};
