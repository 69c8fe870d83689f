#include "game/level/tovo_game_ui.h"

// The continue offer after a death plugs in here: it ends in a revival or in
// PlayerDie. Until it exists every death is final.
void Tovo_GameUI::StartContinueFlow() { PlayerDie(); }
