#pragma once
// The scene's sun: one directional light plus a flat ambient term.
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"

namespace bb {

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1};
  float intensity = 1.0f;
  // Direction the light travels, in world space. When `useTransform` is set
  // the object's forward axis is used instead, as engines aim their suns.
  Vector3 direction{-0.45f, -0.75f, 0.5f};  // low enough that walls, not only floors, catch it
  bool useTransform = false;
  Color ambient{0.40f, 0.42f, 0.46f, 1};
};

}  // namespace bb
