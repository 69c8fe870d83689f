#pragma once
// The player as QA reaches it: its controller and input, turning the view and
// the teleport shortcut. Null or false when the scene has no player.
#include <string>

#include "platform/engine/core/engine.h"

namespace bb {
class PlayerController;
class PlayerInput;
}  // namespace bb

namespace drive {

bb::PlayerController* FindPlayer();
bb::PlayerInput* FindPlayerInput();
// The input on `player`, else any in the scene: for callers that already hold the player.
bb::PlayerInput* PlayerInputOf(bb::PlayerController* player);
// Turns the view to the object's centre. "" or the reason it could not.
std::string LookAtObject(const bb::GameObject& target);
// Puts the player on the ground `distance` metres from the object, facing it.
std::string TeleportNear(const bb::GameObject& target, float distance);

}  // namespace drive
