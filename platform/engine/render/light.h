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
  Vector3 direction{-0.3f, -1.0f, 0.45f};
  bool useTransform = false;
  Color ambient{0.32f, 0.34f, 0.38f, 1};
};

}  // namespace bb
