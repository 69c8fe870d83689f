#pragma once
// A crate node: a place where the level controller may put one crate. The
// controller owns `occupied`; the node's position is its object's position.
#include "platform/engine/core/engine.h"

class NewCrateNode : public bb::Component {
 public:
  bb::Vector3 nodeSize{1, 1, 1};
  bool alwaysDisplay = true;
  bool snapToGround = false;
  bool occupied = false;
  int groundLayer = bb::LayerMask::Everything;

  bool IsOccupied() const { return occupied; }
  void SetOccupied(bool b) { occupied = b; }

  void Awake() override;
  // With the gizmo overlay on: a box of nodeSize, red while occupied, blue while free.
  void OnDrawGizmos();
};

// Authoring aid, run while a scene is built: a node with snapToGround casts
// 3 m down on its ground layer and sits half its height above the hit.
// Returns false (node left where it is) when nothing is below.
bool SnapCrateNodeToGround(NewCrateNode& node);
