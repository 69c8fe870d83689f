/*
 * Drops patrol nodes onto the ground and pairs neighbours into lines.
 */
#include "game/combat/tovo_draw_node_line.h"

#include "platform/engine/physics/physics.h"

using namespace bb;

void Tovo_DrawNodeLine::SnapPatrolNodes() {
  for (auto& node : patrolNodes) {
    if (!node) continue;
    RaycastHit hit;
    // A node with no ground within reach stays where it is.
    if (Physics::Raycast(node->position(), Vector3(0, -1, 0), hit, 5.0f, lay))
      node->SetPosition(hit.point + Vector3(0, 0.1f, 0));
  }
}

std::vector<std::pair<Vector3, Vector3>> Tovo_DrawNodeLine::PatrolLines() const {
  std::vector<std::pair<Vector3, Vector3>> lines;
  if (!isShowPatrolPath_b) return lines;
  // Writing i + 1 keeps an empty list from wrapping below zero. Four nodes give three lines; a
  // null node loses those touching it.
  for (size_t i = 0; i + 1 < patrolNodes.size(); ++i)
    if (patrolNodes[i] && patrolNodes[i + 1])
      lines.emplace_back(patrolNodes[i]->position(), patrolNodes[i + 1]->position());
  return lines;
}
