/*
 * Stores the positions of cover nodes and keeps a numbered list of them on one shared control.
 */
#include "game/combat/tovo_cover.h"

#include "platform/engine/physics/physics.h"

using namespace bb;

void Tovo_CoverNode::Start() {
  myPosition = transform()->position();
  // Added along world axes and worked out once, so moving or turning the node later does not
  // update it.
  myWeaponSightPosition = myPosition + myWeaponSightPositionOffset;
}

bool SnapCoverNodeToGround(Tovo_CoverNode& node) {
  if (!node.snapToGround) return false;
  RaycastHit hit;
  if (!Physics::Raycast(node.transform()->position(), Vector3(0, -1, 0), hit, 3.0f, node.groundLayer)) return false;
  node.transform()->SetPosition(hit.point + Vector3(0, node.nodeToGroundHight, 0));
  return true;
}

void Tovo_CoverControl::Awake() {
  // The first control to wake stays the shared one.
  if (!Instance) Instance = this;
  myTovo_CoverNodes.clear();
  std::vector<Transform*> all = gameObject()->GetComponentsInChildren<Transform>();
  // Index 0 is the control's own transform, so the nodes start at 1.
  for (size_t i = 1; i < all.size(); ++i) {
    auto* node = all[i]->gameObject()->GetComponent<Tovo_CoverNode>();
    if (!node) {
      Debug::LogWarning("Tovo_CoverControl: \"" + all[i]->gameObject()->name + "\" carries no Tovo_CoverNode");
      continue;
    }
    // Numbered by list size, so skipped children leave no gaps.
    node->gameObject()->name = "CoverNode " + std::to_string(myTovo_CoverNodes.size());
    myTovo_CoverNodes.emplace_back(node);
  }
  validNodeCount = static_cast<int>(myTovo_CoverNodes.size());
}

void Tovo_CoverControl::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}
