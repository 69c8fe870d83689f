#pragma once
// Numbers an entry of a list of games: "NO." and its parent's place among its
// siblings, from 1. Numbers again each time the gizmo overlay draws.
#include "platform/engine/core/engine.h"

class MoreGamesIDValue : public bb::Component {
 public:
  void Awake() override;

 private:
  void Number();
};
