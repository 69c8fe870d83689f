/*
 * Runs one coroutine over the doors in number order, waiting before each: door 1 starts at 5 s,
 * door 5 at 25 s.
 */
#include "game/combat/bridge_level_door_set.h"

using namespace bb;

void BridgeLevelDoorSet::Start() { StartCoroutine(IEStartOpenDoors(), "IEStartOpenDoors"); }

Routine BridgeLevelDoorSet::IEStartOpenDoors() {
  const Ref<MovingPlatform>* doors[] = {&Door1MovingPlatform, &Door2MovingPlatform, &Door3MovingPlatform,
                                        &Door4MovingPlatform, &Door5MovingPlatform};
  for (const Ref<MovingPlatform>* door : doors) {
    co_await WaitForSeconds{5};
    // An unset door is skipped after its wait, so later doors keep their times.
    if (*door) (*door)->TryAutoStart();
  }
}
