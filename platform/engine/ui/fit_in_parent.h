#pragma once
// Shrinks a block laid out for one size so it fits its parent's rectangle: a panel built for a
// 16:9 screen stays whole on a wide, short one. The block is scaled uniformly about its pivot,
// never enlarged, and when shrunk it is lifted (it owns its anchoredPosition.y) to stay centred in
// the room left above `bottomMargin` (a banner strip).
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace bb {

class FitInParent : public Component {
 public:
  Vector2 size{1280, 720};  // the room the block's content needs, in reference units
  float bottomMargin = 0;   // kept free along the parent's bottom edge

  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  // Applies the scale now (also for a size or margin just changed).
  void Fit();
};

}  // namespace bb
