#include "scenes/art/interface_frames.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/render/sprite_library.h"

namespace {

// Signed distance to a rounded rectangle (pixels, negative inside).
float RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  const float dx = std::fabs(x - cx) - ((x1 - x0) * 0.5f - radius);
  const float dy = std::fabs(y - cy) - ((y1 - y0) * 0.5f - radius);
  const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - radius;
}

float Smooth(float e0, float e1, float v) {
  const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct Look {
  float inset;        // clear margin left, right and on top
  float bottomInset;  // the margin under the face, where the shadow falls
  float radius;       // corner rounding
  float shadowDrop;   // how far down the shadow lies
  float shadowSoft;   // how far it fades out
  float shadowAlpha;  // its darkness
  bool button;        // lit from above with a darker lower edge; a card has a bright rim instead
};

// Grey level of the face at (x, y), `d` its distance inside the edge (negative), `h` the face's height.
float FaceGrey(const Look& l, float y, float d, float top, float bottom) {
  if (!l.button) return d > -2.0f ? 1.0f : 0.8f;  // a two-pixel rim round a flat fill
  const float t = (y - top) / (bottom - top);     // 0 at the top edge, 1 at the bottom one
  if (bottom - y < 4.0f) return 0.58f;            // the lower edge in shade
  if (y - top < 5.0f && d < -1.0f) return 1.0f;   // the light catching the upper edge
  return 0.92f - 0.1f * t;
}

}  // namespace

std::shared_ptr<bb::Texture> InterfaceFrame(std::string_view name, int size) {
  Look l{};
  if (name == "card")
    l = {3, 9, 14, 4, 6, 0.5f, false};
  else if (name == "button")
    l = {2, 6, 12, 3, 3, 0.45f, true};
  else
    return nullptr;
  if (size < 2 * kInterfaceFrameBorder) return nullptr;
  auto t = std::make_shared<bb::Texture>(size, size, 4);
  t->name = "frame/" + std::string(name);
  const float s = static_cast<float>(size);
  const float x0 = l.inset, y0 = l.inset, x1 = s - l.inset, y1 = s - l.bottomInset;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
      const float d = RoundedBox(x, y, x0, y0, x1, y1, l.radius);
      const float face = std::clamp(0.5f - d, 0.0f, 1.0f);  // one pixel of soft edge
      const float sd = RoundedBox(x, y - l.shadowDrop, x0, y0, x1, y1, l.radius);
      const float shadow = l.shadowAlpha * (1 - Smooth(-l.shadowSoft * 0.5f, l.shadowSoft, sd));
      // The face over its shadow (the shadow is black).
      const float alpha = face + shadow * (1 - face);
      const float grey = alpha > 0 ? FaceGrey(l, y, d, y0, y1) * face / alpha : 0;
      uint8_t* out = &t->pixels[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) * 4];
      out[0] = out[1] = out[2] = static_cast<uint8_t>(std::clamp(grey, 0.0f, 1.0f) * 255.0f + 0.5f);
      out[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return t;
}

void RegisterInterfaceFrames() {
  for (std::string_view n : {"card", "button"})
    bb::SpriteLibrary::Register("frame/" + std::string(n), InterfaceFrame(n), kInterfaceFrameBorder);
}
