#pragma once
// The root of a screen-space interface. With a reference resolution its
// widgets are laid out in reference units and scaled to the screen.
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace bb {

class Canvas : public Component {
 public:
  int sortingOrder = 0;             // higher draws (and takes clicks) on top
  Vector2 referenceResolution;      // zero: one unit is one pixel
  float matchWidthOrHeight = 0.5f;  // 0 match width, 1 match height

  float scaleFactor() const;
  // True when no canvas sits above this one.
  bool isRootCanvas() const;
};

}  // namespace bb
