#include "game/level/tovo_game_ui.h"

// Minimal forms of the health warnings the player's damage handling calls
// after each hit; the health panels' own work replaces them.
void Tovo_GameUI::OnShowLowHealthUI() {
  if (lowHealthUI && !lowHealthUI->activeSelf()) lowHealthUI->SetActive(true);
}

void Tovo_GameUI::OnShowAddHealthUI() {}
