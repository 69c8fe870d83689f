#pragma once
// The room the home walker crosses: a plank floor, stone walls with a doorway in the back one and a
// dark passage behind it, a beamed ceiling, two torches beside the door, a rug on the walker's mark,
// crates and a barrel. Static pieces only; the door itself, the walker and the spider are the
// home scene's. Lit by a warm sun from the front and the torches' steady glow.
#include "platform/engine/core/engine.h"

// The walls' inside faces and the ceiling's height, so the scene's moving pieces stay within them.
inline constexpr float kHomeRoomHalfWidth = 8.0f;
inline constexpr float kHomeRoomBackZ = 6.05f;  // the back wall's room side; the door stands in front of it
inline constexpr float kHomeRoomHeight = 4.6f;
inline constexpr float kHomeDoorWidth = 2.4f;
inline constexpr float kHomeDoorHeight = 3.0f;

// Builds the room, its light and its look; `mark` is the walker's target on the floor (the rug).
void BuildHomeRoom(bb::Vector3 mark);
