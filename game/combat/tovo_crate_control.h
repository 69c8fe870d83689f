#pragma once
// The crate-node organiser: names the scene's crate nodes "0", "1", ... and
// can mark them all at once. Tovo_CrateBorn is a plain marker.
#include <vector>

#include "game/level/new_crate_node.h"
#include "platform/engine/core/engine.h"

class Tovo_CrateControl : public bb::Component {
 public:
  std::vector<bb::Ref<NewCrateNode>> myCrateNodes;
  int validNodeCount = 0;
  bool isPickingTarget = false;

  void Awake() override;
  bool IsPickingTarget() const { return isPickingTarget; }
  void SetPickingTarget(bool b) { isPickingTarget = b; }
  int GetCrateNodesLength() const { return static_cast<int>(myCrateNodes.size()); }
  void SetAllNodesOccupied(bool b);
};

class Tovo_CrateBorn : public bb::Component {};
