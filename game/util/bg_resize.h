#pragma once
// Cover-fits the background image on its object to the canvas: the whole
// canvas is covered without distortion, the overflowing side is cut off.
// Fits when it starts and again each time the gizmo overlay draws, so a
// resized canvas can be checked with the overlay on.
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/rect_transform.h"

class BGResize : public bb::Component {
 public:
  bb::Ref<bb::RectTransform> canvas;
  float canvasW = 0;
  float canvasH = 0;
  float imgW = 0;  // the picture's pixel size; kept as set when the image has no picture
  float imgH = 0;

  void ResizeBG();
  void Start() override;

 private:
  // Reads the canvas and picture sizes, then fits.
  void FitToCanvas();
};

// The size that covers a canvas of cw x ch with a picture of iw x ih.
bb::Vector2 CoverSize(float iw, float ih, float cw, float ch);
