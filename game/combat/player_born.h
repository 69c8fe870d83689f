#pragma once
// Player start points: PlayerBornPos on the player picks one of the objects
// tagged "PlayerBornPos"; PlayerBornPoint on a point pulls the player to it.
#include <vector>

#include "platform/engine/core/engine.h"

class PlayerBornPos : public bb::Component {
 public:
  std::vector<bb::Ref<bb::GameObject>> BornPos;
  int randomX = 0;

  void Awake() override;
  void Start() override { OnResetPlayerPos(); }
  void OnResetPlayerPos();
};

class PlayerBornPoint : public bb::Component {
 public:
  bb::Ref<bb::GameObject> player;
  void Start() override;
};
