#pragma once
// The layout of a widget inside its parent's rectangle. Scale and rotation
// live on the object's Transform (localScale, localEulerAngles).
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/ui_rect.h"

namespace bb {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // anchoredPosition with the transform's local z.
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 p);

  // The rectangle in the parent's layout units (before scaling).
  Rect rect() const;
  // Where the widget lands on screen, scale of itself and its parents applied
  // (rotation is left to drawing; hit tests use this axis-aligned rectangle).
  Rect GetScreenRect() const;
  // Widget-centre to screen mapping (scale only, no rotation).
  struct Frame {
    Rect layout;          // in the parent's layout units
    Vector2 scale{1, 1};  // layout unit -> pixels
    Vector2 offset;       // layout origin -> pixels
  };
  Frame ComputeFrame() const;

  // A full-stretch setup (anchors 0..1, no size delta), common for panels.
  void Stretch();
};

}  // namespace bb
