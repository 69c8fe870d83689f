#pragma once
// The layers that combat tests against: bullets tell ragdoll body parts from
// everything else, and enemy hits only hurt the player's layer. Spent
// cartridge shells lie on their own layer, which no shot, sight line or the
// player's capsule tests against.
#include "platform/engine/core/layers.h"

namespace CombatLayers {
inline constexpr int Enemy = 8;
inline constexpr int Ragdoll = 9;
inline constexpr int LocalPlayer = 10;
inline constexpr int Map = 11;
inline constexpr int Shell = 12;

// Names the combat layers unless something already gave those names a number.
void Ensure();
// Layer number of a name, naming the combat layers first.
int Of(const char* name);
}  // namespace CombatLayers
