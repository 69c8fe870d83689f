#pragma once
// A drop shadow under a label: the renderer draws the text once more in `effectColor`, moved by
// `effectDistance` (reference units, x right and y up, times the canvas scale), before the text
// itself, so a read-out stays legible over a bright or busy scene.
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace bb {

class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.6f};
  Vector2 effectDistance{1.5f, -1.5f};
};

}  // namespace bb
