/*
 * Reads the canvas and picture sizes, works out the covering size and writes it to the sizeDelta
 * of the object's RectTransform.
 */
#include "game/util/bg_resize.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/render/immediate_gui.h"
#include "platform/engine/ui/graphic.h"

using namespace bb;

// Comparing the aspects shows which side fits exactly: a 200 x 100 picture on a 100 x 100 canvas
// has a = 2 and c = 1, so the height stays 100 and the width becomes 200. A size of zero or less
// gives the canvas size back, which avoids a division by zero.
Vector2 CoverSize(float iw, float ih, float cw, float ch) {
  if (iw <= 0 || ih <= 0 || cw <= 0 || ch <= 0) return {cw, ch};
  float a = iw / ih;
  float c = cw / ch;
  if (a > c) return {a * ch, ch};
  if (a < c) return {cw, cw / a};
  return {cw, ch};
}

void BGResize::Start() {
  FitToCanvas();
  ImmediateGui::Get().AddGizmoDrawer(this, [this] {
    if (isActiveAndEnabled()) FitToCanvas();
  });
}

void BGResize::FitToCanvas() {
  if (canvas) {
    Rect r = canvas->rect();
    canvasW = r.width;
    canvasH = r.height;
  }
  if (Image* image = GetComponent<Image>(); image && image->texture && image->texture->valid()) {
    imgW = static_cast<float>(image->texture->width);
    imgH = static_cast<float>(image->texture->height);
  }
  ResizeBG();
}

void BGResize::ResizeBG() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  rt->sizeDelta = CoverSize(imgW, imgH, canvasW, canvasH);
}
