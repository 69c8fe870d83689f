/*
 * Keeps a node's collider in step with its crate, draws the node's coloured box and can settle the
 * node on the ground below it.
 */
#include "game/level/new_crate_node.h"

#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/immediate_gui.h"

void NewCrateNode::Awake() {
  // Registered once; the flag and the enabled state are read at each draw, so changing either
  // takes effect without registering again.
  bb::ImmediateGui::Get().AddGizmoDrawer(this, [this] {
    if (alwaysDisplay && isActiveAndEnabled()) OnDrawGizmos();
  });
}

void NewCrateNode::Update() {
  auto* c = GetComponent<bb::Collider>();
  if (!c) return;
  const bool standing = crate && crate->activeInHierarchy();
  if (c->enabled() != standing) c->SetEnabled(standing);
}

void NewCrateNode::OnDrawGizmos() {
  const bb::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  bb::ImmediateGui::Get().DrawCube(transform()->position(), nodeSize, occupied ? red : blue);
}

bool SnapCrateNodeToGround(NewCrateNode& node) {
  if (!node.snapToGround) return false;
  bb::RaycastHit hit;
  bb::Vector3 from = node.transform()->position();
  if (!bb::Physics::Raycast(from, bb::Vector3(0, -1, 0), hit, 3.0f, node.groundLayer)) return false;
  // Lifts the centre by half the height: a hit at y 0.2 with nodeSize.y 1 puts the node at 0.7.
  node.transform()->SetPosition(hit.point + bb::Vector3(0, node.nodeSize.y * 0.5f, 0));
  return true;
}
