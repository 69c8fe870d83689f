#pragma once
// Cover-fits the background image on its object to the canvas: the whole
// canvas is covered without distortion, the overflowing side is cut off.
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
};

// The size that covers a canvas of cw x ch with a picture of iw x ih.
bb::Vector2 CoverSize(float iw, float ih, float cw, float ch);
