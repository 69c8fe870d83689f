#pragma once
// Authoring aid for patrol paths: SnapPatrolNodes puts each node 0.1 m above
// the ground found 5 m below it; PatrolLines gives the yellow lines drawn
// from each node to the next.
#include <utility>
#include <vector>

#include "platform/engine/core/engine.h"

class Tovo_DrawNodeLine : public bb::Component {
 public:
  bool isShowPatrolPath_b = true;
  std::vector<bb::Ref<bb::Transform>> patrolNodes;
  int lay = bb::LayerMask::Everything;

  void SnapPatrolNodes();
  std::vector<std::pair<bb::Vector3, bb::Vector3>> PatrolLines() const;
};
