/*
 * Draws a five-pointed star in code and registers it, filled and as an outline, along with the
 * interface's icons and frames. Each pixel's opacity depends on how far its centre is from the
 * star's nearest edge and whether it lies inside.
 */
#include "app/launch/game_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/render/sprite_library.h"
#include "scenes/art/interface_frames.h"
#include "scenes/art/interface_icons.h"

namespace {

struct P {
  float x, y;
};

// Distance from p to the segment ab.
float SegmentDistance(P p, P a, P b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  // t is the nearest point's place along ab, held to the ends: with a (0,0), b (10,0) and p
  // (13,4), 1.3 becomes 1 and the distance is 5. a and b must differ, or this divides by zero.
  float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Even-odd rule: each edge crossed to the right of p flips the answer. The height test also rules
// out level edges, which would divide by zero.
bool Inside(P p, const std::array<P, 10>& poly) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

}  // namespace

std::shared_ptr<bb::Texture> StarPicture(int size, float outline) {
  auto t = std::make_shared<bb::Texture>(size, size, 4);
  float c = size * 0.5f, outer = size * 0.48f, inner = outer * 0.42f;
  std::array<P, 10> poly;
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>(M_PI) * (0.5f + i * 0.2f);  // first point straight up
    float r = i % 2 ? inner : outer;
    // y grows downward, hence the minus. The shift evens out the margins, as the lower tips reach
    // less far from the centre than the top one: size 64 spans about 3.8 to 59.4.
    poly[static_cast<size_t>(i)] = {c + r * std::cos(a), c - r * std::sin(a) + size * 0.04f};
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      P p{x + 0.5f, y + 0.5f};
      float edge = 1e9f;
      for (size_t i = 0; i < poly.size(); ++i)
        edge = std::min(edge, SegmentDistance(p, poly[i], poly[(i + 1) % poly.size()]));
      bool in = Inside(p, poly);
      // The distance has no sign, so a rim lies on both sides of the edge: with outline 3.5 it is
      // opaque up to 3 pixels away and half opaque at 3.5.
      float alpha;
      if (outline <= 0)
        alpha = in ? 1.0f : std::max(0.0f, 1.0f - edge);  // one pixel of soft edge
      else if (edge <= outline)
        alpha = std::min(1.0f, outline + 0.5f - edge);
      else
        alpha = in ? 0.18f : 0.0f;
      uint8_t* px = &t->pixels[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return t;
}

void RegisterGameSprites() {
  bb::SpriteLibrary::RegisterOnFirstUse("star", [] { return StarPicture(64, 0); });
  bb::SpriteLibrary::RegisterOnFirstUse("starEmpty", [] { return StarPicture(64, 3.5f); });
  RegisterInterfaceIcons();
  RegisterInterfaceFrames();
}
