#pragma once
// A crate node: a place where the level controller may put one crate. The
// controller owns `occupied`; the node's position is its object's position,
// and a crate placed there stands on the floor around it (its pivot at its
// centre). A node built with a collider and a NavMeshDoor closes the
// navigation mesh under it while its crate stands: skeletons walk round it.
#include "platform/engine/core/engine.h"

class NewCrateNode : public bb::Component {
 public:
  bb::Vector3 nodeSize{1, 1, 1};
  bool alwaysDisplay = true;
  bool snapToGround = false;
  bool occupied = false;
  int groundLayer = bb::LayerMask::Everything;

  // The crate put here, while it stands (a broken crate goes back to its pool).
  bb::Ref<bb::GameObject> crate;

  bool IsOccupied() const { return occupied; }
  // Freeing the node forgets its crate.
  void SetOccupied(bool b) {
    occupied = b;
    if (!b) crate.reset();
  }

  void Awake() override;
  // The node's collider (its navigation obstacle) is on exactly while its crate stands.
  void Update() override;
  // With the gizmo overlay on: a box of nodeSize, red while occupied, blue while free.
  void OnDrawGizmos();
};

// Authoring aid, run while a scene is built: a node with snapToGround casts
// 3 m down on its ground layer and sits half its height above the hit.
// Returns false (node left where it is) when nothing is below.
bool SnapCrateNodeToGround(NewCrateNode& node);
