/*
 * Finds the platform once in Awake; without one, OnMoveDoor does nothing.
 */
#include "game/combat/tovo_moving_platform.h"

#include "platform/engine/core/game_object.h"

void Tovo_MovingPlatform::Awake() { myMovingPlatform = GetComponent<bb::MovingPlatform>(); }

void Tovo_MovingPlatform::OnMoveDoor() {
  if (myMovingPlatform) myMovingPlatform->TryAutoStart();
}
