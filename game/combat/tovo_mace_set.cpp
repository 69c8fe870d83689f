/*
 * The first enable only clears a flag; later ones deactivate listed objects still active.
 */
#include "game/combat/tovo_mace_set.h"

void Tovo_MaceSet::OnEnable() {
  if (firstTime_b) {
    firstTime_b = false;
    return;
  }
  for (auto& go : Weapons)
    if (go && go->activeSelf()) go->SetActive(false);
}
