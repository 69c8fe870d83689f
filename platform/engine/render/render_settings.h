#pragma once
// Scene-wide look: the sky's gradient (the clear), exponential-squared fog, and the ambient
// occlusion a scene baked for its ground (a level from its grid).
#include <cstdint>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"

namespace bb {

// What a scene baked over its ground (x, z), one texel each: the darkening near walls and in
// corners (0 open to 255 fully occluded, fading out with height above `baseHeight`) and, when
// `shadowHeights` is filled, the sun's shadow of the static world: the height below which a point
// at that x, z lies in shadow. A level is a height field (walls raised from a grid), so one height
// per texel says it exactly; things that move cast theirs through the shadow map.
struct OcclusionGrid {
  int width = 0, height = 0;    // texels along x and z
  float texel = 0.5f;           // metres per texel
  Vector3 origin;               // world x, z of texel (0, 0)'s corner; y unused
  float baseHeight = 0;         // the ground's height
  float fadeHeight = 1.5f;      // metres above it where the darkening has gone
  std::vector<uint8_t> values;  // width * height, row by row along z
  // Empty, or width * height: (h - shadowLow) / (shadowHigh - shadowLow) * 255.
  std::vector<uint8_t> shadowHeights;
  float shadowLow = 0, shadowHigh = 4;
  uint32_t version = 0;  // changed whenever the values change (the renderer uploads again)

  bool valid() const { return width > 0 && height > 0 && values.size() == static_cast<size_t>(width) * height; }
  bool hasShadows() const { return valid() && shadowHeights.size() == values.size() && shadowHigh > shadowLow; }
};

class RenderSettings : public Component {
 public:
  Color skyColor{0.47f, 0.62f, 0.80f, 1};      // straight up
  Color horizonColor{0.72f, 0.78f, 0.84f, 1};  // at the horizon
  Color groundColor{0.30f, 0.30f, 0.32f, 1};   // below it (looking down a chasm)
  bool fog = true;
  Color fogColor{0.55f, 0.62f, 0.70f, 1};
  float fogDensity = 0.02f;
  OcclusionGrid occlusion;
};

}  // namespace bb
