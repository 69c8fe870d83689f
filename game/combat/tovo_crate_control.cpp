/*
 * Collects the tagged crate nodes and keeps a count of the free ones.
 */
#include "game/combat/tovo_crate_control.h"

using namespace bb;

void Tovo_CrateControl::Awake() {
  myCrateNodes.clear();
  for (GameObject* go : GameObject::FindGameObjectsWithTag("CrateRespawnPoint"))
    if (auto* node = go->GetComponent<NewCrateNode>()) {
      go->name = std::to_string(myCrateNodes.size());
      myCrateNodes.emplace_back(node);
    }
  validNodeCount = static_cast<int>(myCrateNodes.size());
}

void Tovo_CrateControl::SetAllNodesOccupied(bool b) {
  for (auto& node : myCrateNodes) {
    // Nodes already in the wanted state are skipped, so with 5 nodes and 2 occupied, marking all
    // lowers validNodeCount by 3, not 5.
    if (!node || node->IsOccupied() == b) continue;
    node->SetOccupied(b);
    validNodeCount += b ? -1 : 1;
  }
}
