#include "game/level/tovo_game_ui.h"

// The weapon offer opens here at the first start; until it exists the level
// starts at once, with no gun drawn.
void Tovo_GameUI::StartWeaponOffer() {}
