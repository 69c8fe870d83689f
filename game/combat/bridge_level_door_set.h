#pragma once
// Opens the five doors of the Bridge map one after another, 5 s of game time
// apart (a paused game holds them).
#include "platform/engine/core/component.h"
#include "platform/engine/core/routine.h"
#include "platform/fps/moving_platform.h"

class BridgeLevelDoorSet : public bb::Component {
 public:
  bb::Ref<bb::MovingPlatform> Door1MovingPlatform;
  bb::Ref<bb::MovingPlatform> Door2MovingPlatform;
  bb::Ref<bb::MovingPlatform> Door3MovingPlatform;
  bb::Ref<bb::MovingPlatform> Door4MovingPlatform;
  bb::Ref<bb::MovingPlatform> Door5MovingPlatform;

  void Start() override;

 private:
  bb::Routine IEStartOpenDoors();
};
