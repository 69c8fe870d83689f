/*
 * Each icon is a signed distance function over the unit square, put together from a few primitives
 * with Union and Cut. ShapeOf picks the function by name, InterfaceIcon samples it at every pixel
 * centre and turns distance into alpha, and RegisterInterfaceIcons gives the sprite library one
 * closure per name. The name list and the chain in ShapeOf are separate, so a new icon needs an
 * entry in both: a name that is only in the list gets registered but draws as null.
 */
#include "scenes/art/interface_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/render/sprite_library.h"

namespace {

struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Signed distances in icon units (the square is 0..1, y down): negative inside.
float Circle(P p, P c, float r) { return Len(p - c) - r; }
// w is half the band's thickness: r 0.3 with w 0.065 fills radii 0.235 to 0.365.
float Ring(P p, P c, float r, float w) { return std::fabs(Len(p - c) - r) - w; }
float Box(P p, P c, P half, float round) {
  P d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
  P o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return Len(o) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
// A line with round ends: t is held to 0..1, so points past an end measure to that end. The two
// ends must differ, as their squared distance is the divisor.
float Segment(P p, P a, P b, float r) {
  P ab = b - a, ap = p - a;
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return Len({ap.x - ab.x * t, ap.y - ab.y * t}) - r;
}
// The size is the distance to the nearest edge, the sign comes from counting edge crossings to one
// side of p, so the points may run either way round. An empty list skips the loop and gives 1e9,
// far outside.
float Polygon(P p, const std::vector<P>& v) {
  float d = 1e9f;
  bool in = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    P e = v[j] - v[i], w = p - v[i];
    float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
    d = std::min(d, Len({w.x - e.x * t, w.y - e.y * t}));
    // The first test passes only when the edge's ends lie on different sides of p.y, so e.y is not
    // zero in the division.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < e.x * (p.y - v[i].y) / e.y + v[i].x) in = !in;
  }
  return in ? -d : d;
}
float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

using Shape = std::function<float(P)>;

Shape ShapeOf(std::string_view name) {
  if (name == "health")
    return [](P p) {
      return Union(Box(p, {0.5f, 0.5f}, {0.13f, 0.38f}, 0.05f), Box(p, {0.5f, 0.5f}, {0.38f, 0.13f}, 0.05f));
    };
  if (name == "ammo")
    return [](P p) {
      float d = 1e9f;
      for (float x : {0.25f, 0.5f, 0.75f}) {
        d = Union(d, Box(p, {x, 0.6f}, {0.085f, 0.26f}, 0.02f));
        d = Union(d, Circle(p, {x, 0.32f}, 0.085f));
        d = Union(d, Polygon(p, {{x - 0.085f, 0.34f}, {x, 0.12f}, {x + 0.085f, 0.34f}}));
        // This cuts everything gathered so far, but the groove reaches only 0.1 to each side of x
        // and the next round starts 0.165 away, so neighbours keep their shape.
        d = Cut(d, Box(p, {x, 0.72f}, {0.1f, 0.012f}, 0));  // the case rim
      }
      return d;
    };
  if (name == "pause")
    return [](P p) {
      return Union(Box(p, {0.34f, 0.5f}, {0.1f, 0.34f}, 0.04f), Box(p, {0.66f, 0.5f}, {0.1f, 0.34f}, 0.04f));
    };
  if (name == "reload")
    return [](P p) {
      // Three quarters of a ring and an arrowhead at its open end.
      float a = std::atan2(p.y - 0.5f, p.x - 0.5f);
      float arc = Ring(p, {0.5f, 0.5f}, 0.3f, 0.065f);
      // With y down, straight up is -1.57. Dropping -2.6 to -1.0 opens a gap of 1.6 radians, about
      // 92 degrees, across the top.
      if (a < -1.0f && a > -2.6f) arc = 1e9f;
      return Union(arc, Polygon(p, {{0.5f, 0.05f}, {0.75f, 0.22f}, {0.5f, 0.37f}}));
    };
  if (name == "next")
    return [](P p) {
      return Union(Polygon(p, {{0.12f, 0.2f}, {0.52f, 0.5f}, {0.12f, 0.8f}}),
                   Union(Polygon(p, {{0.46f, 0.2f}, {0.84f, 0.5f}, {0.46f, 0.8f}}),
                         Box(p, {0.86f, 0.5f}, {0.05f, 0.3f}, 0.02f)));
    };
  if (name == "zoom")
    return [](P p) {
      float lens = Ring(p, {0.42f, 0.42f}, 0.24f, 0.06f);
      float cross = Union(Box(p, {0.42f, 0.42f}, {0.1f, 0.025f}, 0), Box(p, {0.42f, 0.42f}, {0.025f, 0.1f}, 0));
      return Union(Union(lens, cross), Segment(p, {0.6f, 0.6f}, {0.86f, 0.86f}, 0.07f));
    };
  if (name == "video")
    return [](P p) {
      float screen = Box(p, {0.5f, 0.5f}, {0.42f, 0.3f}, 0.08f);
      return Cut(screen, Polygon(p, {{0.42f, 0.34f}, {0.66f, 0.5f}, {0.42f, 0.66f}}));
    };
  if (name == "lock")
    return [](P p) {
      float shackle = Ring(p, {0.5f, 0.42f}, 0.19f, 0.055f);
      // Keeps only the upper half of the ring. The two boxes carry it down from 0.42 at the same
      // thickness and end at 0.58, inside the body, whose top is at 0.46.
      if (p.y > 0.42f) shackle = 1e9f;
      shackle =
          Union(shackle, Union(Box(p, {0.31f, 0.5f}, {0.055f, 0.08f}, 0), Box(p, {0.69f, 0.5f}, {0.055f, 0.08f}, 0)));
      float body = Box(p, {0.5f, 0.68f}, {0.3f, 0.22f}, 0.05f);
      float hole = Union(Circle(p, {0.5f, 0.63f}, 0.06f), Box(p, {0.5f, 0.73f}, {0.025f, 0.08f}, 0));
      return Union(shackle, Cut(body, hole));
    };
  if (name == "star")
    return [](P p) {
      std::vector<P> v;
      for (int i = 0; i < 10; ++i) {
        // Starts at a quarter turn, and y is subtracted below, so the first tip points up at y =
        // 0.53 - 0.47 = 0.06. Each step is 36 degrees, tips and notches in turn.
        float a = 3.14159265f * (0.5f + static_cast<float>(i) * 0.2f);
        float r = i % 2 ? 0.2f : 0.47f;
        v.push_back({0.5f + r * std::cos(a), 0.53f - r * std::sin(a)});
      }
      return Polygon(p, v);
    };
  if (name == "reticle")
    return [](P p) {
      // A scope's ring with thick posts from the sides and below, a fine cross and a dot in the middle.
      float d = Ring(p, {0.5f, 0.5f}, 0.44f, 0.02f);
      d = Union(d, Circle(p, {0.5f, 0.5f}, 0.018f));
      d = Union(d, Union(Box(p, {0.5f, 0.5f}, {0.3f, 0.006f}, 0), Box(p, {0.5f, 0.5f}, {0.006f, 0.3f}, 0)));
      d = Union(d, Union(Box(p, {0.13f, 0.5f}, {0.1f, 0.018f}, 0), Box(p, {0.87f, 0.5f}, {0.1f, 0.018f}, 0)));
      return Union(d, Box(p, {0.5f, 0.87f}, {0.018f, 0.1f}, 0));
    };
  // An empty function marks an unknown name; InterfaceIcon tests for it before drawing.
  return {};
}

}  // namespace

const std::vector<std::string_view>& InterfaceIconNames() {
  static const std::vector<std::string_view> names{"health", "ammo",  "pause", "reload", "next",
                                                   "zoom",   "video", "lock",  "star",   "reticle"};
  return names;
}

std::shared_ptr<bb::Texture> InterfaceIcon(std::string_view name, int size) {
  Shape shape = ShapeOf(name);
  if (!shape || size <= 0) return nullptr;
  auto t = std::make_shared<bb::Texture>(size, size, 4);
  t->name = "icon/" + std::string(name);
  const float px = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = shape({(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px});
      // d / px is the distance in pixels: on the outline alpha is 0.5, a quarter pixel inside it
      // is 0.75 (stored as 191), half a pixel inside it is full.
      float alpha = std::clamp(0.5f - d / px, 0.0f, 1.0f);  // about one pixel of soft edge
      uint8_t* out = &t->pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      out[0] = out[1] = out[2] = 255;
      out[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
    }
  return t;
}

// The closures hold each name as a view, which works because the list's names are string literals
// that last for the whole run. With size 64 the reticle is drawn at 256.
void RegisterInterfaceIcons(int size) {
  // The reticle fills much of the screen: drawn four times finer so its thin lines stay sharp.
  for (std::string_view n : InterfaceIconNames())
    bb::SpriteLibrary::RegisterOnFirstUse("icon/" + std::string(n),
                                          [n, s = n == "reticle" ? size * 4 : size] { return InterfaceIcon(n, s); });
}
