#pragma once
// The scene's sun: one directional light that casts shadows, plus ambient light from the sky
// above and the ground below (a hemisphere: up-facing surfaces get `ambient`, down-facing ones
// `groundAmbient`).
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
  Color groundAmbient{0.26f, 0.25f, 0.23f, 1};
  bool shadows = true;
  float shadowStrength = 0.8f;  // share of the sunlight a shadow takes away
};

}  // namespace bb
