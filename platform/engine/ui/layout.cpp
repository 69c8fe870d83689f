/*
 * Computes where widgets land on screen. ComputeFrame recurses up through the ancestors to the
 * root canvas, or to the plain screen when there is none, and on the way back places each
 * rectangle in its parent's layout and accumulates scale and offset. rect() and GetScreenRect()
 * read that frame, which is computed afresh on each call, so field changes show at once.
 */
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"

namespace bb {

// Blends the two ratios as logarithms, so doubling one side and halving the other cancel out at
// 0.5. For a 1280x720 reference on a 2560x720 screen, w = 1 and h = 0, giving 2^0.5, about 1.41.
float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  return std::pow(2.0f, Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Vector3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition.x, anchoredPosition.y, transform()->localPosition().z};
}

// Only z goes to the transform; its local x and y keep their values, since x and y live in
// anchoredPosition.
void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  anchoredPosition = {p.x, p.y};
  Vector3 lp = transform()->localPosition();
  transform()->SetLocalPosition({lp.x, lp.y, p.z});
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

namespace {
RectTransform::Frame ScreenFrame() {
  return {{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, {1, 1}, {0, 0}};
}

// The nearest ancestor's frame, its own layout used as the parent rectangle.
RectTransform::Frame ParentFrame(const Transform* t) {
  // Ancestors without a RectTransform are skipped, and their local scale with them.
  for (const Transform* p = t->parent(); p; p = p->parent())
    if (auto* rt = p->gameObject()->GetComponent<RectTransform>()) return rt->ComputeFrame();
  return ScreenFrame();
}
}  // namespace

RectTransform::Frame RectTransform::ComputeFrame() const {
  auto* canvas = GetComponent<Canvas>();
  // A root canvas ignores its own anchors and fills the screen: at scale 2, 2560x1440 pixels
  // become a 1280x720 layout.
  if (canvas && canvas->isRootCanvas()) {
    float s = canvas->scaleFactor();
    return {{0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s}, {s, s}, {0, 0}};
  }
  Frame parent = ParentFrame(transform());
  // The parent's children are laid out in its own layout rectangle.
  const Rect& pr = parent.layout;
  Rect own;
  {
    Vector2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // sizeDelta adds to the span between the anchors: it is the whole size when they coincide, and
    // 0 fills the span when they are apart. In a parent 800 wide, centred anchors and pivot with
    // sizeDelta 100 put own.x at 400 - 50 = 350.
    Vector2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
    Vector2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    Vector2 p = ref + anchoredPosition;
    own = {p.x - pivot.x * size.x, p.y - pivot.y * size.y, size.x, size.y};
  }
  Vector3 ls = transform()->localScale();
  Vector2 p{own.x + pivot.x * own.width, own.y + pivot.y * own.height};
  Frame f;
  f.layout = own;
  f.scale = {ls.x * parent.scale.x, ls.y * parent.scale.y};
  // Chosen so that scaling leaves the pivot in place. With p.x = 400, local scale 0.5 and an
  // unscaled parent, the offset is 200, and 400 * 0.5 + 200 is 400 again.
  f.offset = {p.x * (1 - ls.x) * parent.scale.x + parent.offset.x, p.y * (1 - ls.y) * parent.scale.y + parent.offset.y};
  return f;
}

Rect RectTransform::rect() const {
  Rect r = ComputeFrame().layout;
  // Relative to the pivot: 100 wide with pivot 0.5 runs from -50 to 50.
  return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::GetScreenRect() const {
  Frame f = ComputeFrame();
  float x0 = f.layout.x * f.scale.x + f.offset.x;
  float y0 = f.layout.y * f.scale.y + f.offset.y;
  float x1 = (f.layout.x + f.layout.width) * f.scale.x + f.offset.x;
  float y1 = (f.layout.y + f.layout.height) * f.scale.y + f.offset.y;
  // A negative scale swaps the corners, so they are reordered to keep width and height
  // non-negative for hit tests.
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

}  // namespace bb
