#pragma once
// Loading and resetting the stores at the points where the game does it, and
// the write-through of a changed field to its key.
#include <string_view>

#include "game/state/weapons.h"

// Home controller creation: the eight loaded keys, in order, into their fields.
void LoadHomeProgress();
// Level-scene controller creation: gun flags, ammunition, player flags, kill count.
void ResetLevelSceneState();
// Pick-up inventory creation: the twelve gun-held flags only.
void ResetGunHeldFlags();

// Write-through: the field takes the value and its key is set at once.
void WriteThrough(std::string_view key, int& field, int value);
void WriteThrough(std::string_view key, float& field, float value);
// The gun's reserve ammunition takes `count` and is saved under its key (none for the Deagle).
void SaveGunAmmo(Weapons w, int count);

// Every field back to its value at process start (a new run in tests and tools).
void ResetStoresToProcessStart();
