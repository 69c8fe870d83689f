#include "platform/engine/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/sprite_library.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/shadow.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/ui_gradient.h"

namespace bb {
namespace {

bool HasChildGraphic(const GameObject* go) {
  for (const Transform* child : go->transform()->children())
    if (child->gameObject()->GetComponentInChildren<Graphic>()) return true;
  return false;
}

// A widget's turn about z (degrees, counter-clockwise as seen) about its pivot on screen (y down).
struct Turn {
  Vector2 pivot;
  float degrees;
};

Vector2 TurnPoint(Vector2 p, const Turn& t) {
  const float a = t.degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  const Vector2 d = p - t.pivot;
  // Counter-clockwise on a y-down screen.
  return {t.pivot.x + d.x * c + d.y * s, t.pivot.y - d.x * s + d.y * c};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The gradient's colour at each corner: 0 degrees runs from color1 on the left to color2 on the right.
std::array<Color, 4> GradientCorners(const UIGradient& g, Color base) {
  const float a = g.rotation * Mathf::Deg2Rad;
  const Vector2 dir{std::cos(a), std::sin(a)};
  // Corners of a unit square about its centre, y up: TL, TR, BR, BL.
  const Vector2 k[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  float t[4], lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 4; ++i) {
    t[i] = k[i].x * dir.x + k[i].y * dir.y;
    lo = std::min(lo, t[i]);
    hi = std::max(hi, t[i]);
  }
  std::array<Color, 4> out;
  for (int i = 0; i < 4; ++i) {
    float u = hi > lo ? (t[i] - lo) / (hi - lo) : 0;
    const Color m{Mathf::Lerp(g.color1.r, g.color2.r, u), Mathf::Lerp(g.color1.g, g.color2.g, u),
                  Mathf::Lerp(g.color1.b, g.color2.b, u), Mathf::Lerp(g.color1.a, g.color2.a, u)};
    out[static_cast<size_t>(i)] = Times(base, m);
  }
  return out;
}

// Kept from frame to frame (their lists keep their room).
struct Collector {
  int screenHeight = 0;
  std::vector<UiDrawCmd>* outList = nullptr;
  // The selectables' tints by graphic, sorted by address (a list, not a hash table).
  struct Tint {
    const Graphic* graphic;
    size_t order;  // the selectable's place in the scene
    Color color;
  };
  std::vector<Tint> tints;
  std::vector<Turn> turns;               // of the widgets being visited, outermost first
  std::vector<const GameObject*> hosts;  // widgets with 3-D pictures of their own
  std::vector<std::pair<const Canvas*, size_t>> roots;

  std::vector<UiDrawCmd>& out() { return *outList; }

  Rect TopLeft(const RectTransform* rt) const {
    Rect r = rt->GetScreenRect();
    return {r.x, static_cast<float>(screenHeight) - (r.y + r.height), r.width, r.height};
  }

  void Graphic_(const Graphic* g, const RectTransform* rt) {
    Color c = g->color;
    auto it = std::lower_bound(tints.begin(), tints.end(), g, [](const Tint& t, const Graphic* k) {
      return std::less<const Graphic*>()(t.graphic, k);
    });
    if (it != tints.end() && it->graphic == g)
      c = {c.r * it->color.r, c.g * it->color.g, c.b * it->color.b, c.a * it->color.a};
    if (c.a <= 0) return;
    UiDrawCmd cmd;
    cmd.rect = TopLeft(rt);
    cmd.color = c;
    if (auto* text = dynamic_cast<const Text*>(g)) {
      if (text->text.empty()) return;
      cmd.kind = UiDrawKind::Label;
      cmd.text = text->text;
      cmd.fontPixels = static_cast<float>(text->fontSize) * rt->ComputeFrame().scale.y;
      cmd.alignment = text->alignment;
    } else if (auto* img = dynamic_cast<const Image*>(g)) {
      // Its own picture first, else the one registered under its sprite name.
      std::shared_ptr<Texture> picture = img->texture;
      if ((!picture || !picture->valid()) && !img->sprite.empty()) picture = SpriteLibrary::Find(img->sprite);
      cmd.kind = picture && picture->valid() ? UiDrawKind::Picture : UiDrawKind::Fill;
      cmd.texture = std::move(picture);
      if (img->type == ImageType::Filled) cmd.fill = Mathf::Clamp01(img->fillAmount);
      if (img->type == ImageType::Sliced && cmd.kind == UiDrawKind::Picture && cmd.texture != img->texture) {
        cmd.slice = SpriteLibrary::Border(img->sprite);
        if (cmd.slice > 0) cmd.sliceScale = rt->ComputeFrame().scale.y;
      }
      if (cmd.fill <= 0) return;
    }
    if (const auto* gradient = g->gameObject()->GetComponent<UIGradient>(); gradient && gradient->enabled()) {
      cmd.shaded = true;
      cmd.cornerColors = GradientCorners(*gradient, c);
    }
    // A shadowed label: the same text, darker and moved, first.
    if (cmd.kind == UiDrawKind::Label && turns.empty())
      if (const auto* shadow = g->gameObject()->GetComponent<Shadow>(); shadow && shadow->enabled()) {
        UiDrawCmd under = cmd;
        const float scale = rt->ComputeFrame().scale.y;
        under.rect.x += shadow->effectDistance.x * scale;
        under.rect.y -= shadow->effectDistance.y * scale;  // y runs down on screen
        under.color = {shadow->effectColor.r, shadow->effectColor.g, shadow->effectColor.b,
                       shadow->effectColor.a * c.a};
        out().push_back(std::move(under));
      }
    if (!turns.empty()) {
      const Rect& r = cmd.rect;
      cmd.turned = true;
      cmd.corners = {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height},
                     Vector2{r.x, r.y + r.height}};
      // The widget's own turn first, then each parent's, outwards.
      for (auto t = turns.rbegin(); t != turns.rend(); ++t)
        for (Vector2& p : cmd.corners) p = TurnPoint(p, *t);
      if (cmd.kind == UiDrawKind::Label) {
        const Vector2 centre = (cmd.corners[0] + cmd.corners[2]) * 0.5f;
        cmd.rect.x = centre.x - r.width * 0.5f;
        cmd.rect.y = centre.y - r.height * 0.5f;
      }
    }
    out().push_back(std::move(cmd));
  }

  // The widget's turn about z, if it has one.
  bool PushTurn(const RectTransform* rt) {
    const float z = std::remainder(rt->transform()->localEulerAngles().z, 360.0f);
    if (std::fabs(z) < 1e-3f) return false;
    const Rect r = TopLeft(rt);
    turns.push_back({{r.x + r.width * rt->pivot.x, r.y + r.height * (1 - rt->pivot.y)}, z});
    return true;
  }

  void Visit(const GameObject* go) {
    if (!go->activeInHierarchy()) return;
    const auto* rt = go->GetComponent<RectTransform>();
    const bool turning = rt && PushTurn(rt);
    if (rt) {
      // In order, without the list GetComponents would make for every widget every frame.
      for (const auto& comp : go->components())
        if (const Graphic* g = comp->IsDestroyPending() ? nullptr : dynamic_cast<const Graphic*>(comp.get());
            g && g->enabled())
          Graphic_(g, rt);
      // A slider built without pictures of its own for fill and handle (a track
      // image on itself at most) still shows its value.
      if (const auto* s = go->GetComponent<Slider>(); s && s->enabled() && !HasChildGraphic(go)) {
        UiDrawCmd cmd;
        cmd.kind = UiDrawKind::SliderBar;
        cmd.rect = TopLeft(rt);
        cmd.color = s->tintColor();
        cmd.fill = Mathf::Clamp01(s->normalizedValue());
        cmd.fromRight = s->rightToLeft;
        // Only a slider someone listens to is there to be dragged.
        cmd.handle = s->IsInteractable() && s->onValueChanged.GetListenerCount() > 0;
        out().push_back(std::move(cmd));
      }
    }
    for (const Transform* child : go->transform()->children()) Visit(child->gameObject());
    // Over the widget's own label, so the frame is never hidden by it.
    if (const auto* s = go->GetComponent<Selectable>(); rt && s && s->focused() && s->IsInteractable()) {
      UiDrawCmd cmd;
      cmd.kind = UiDrawKind::FocusRing;
      cmd.rect = TopLeft(rt);
      cmd.color = {1, 0.85f, 0.2f, 1};
      out().push_back(std::move(cmd));
    }
    if (std::binary_search(hosts.begin(), hosts.end(), go)) {
      UiDrawCmd cmd;
      cmd.kind = UiDrawKind::Meshes;
      cmd.host = go;
      if (rt) cmd.rect = TopLeft(rt);
      out().push_back(std::move(cmd));
    }
    if (turning) turns.pop_back();
  }
};

}  // namespace

void CollectUi(const World& world, int screenHeight, std::vector<UiDrawCmd>& out) {
  static thread_local Collector c;
  c.screenHeight = screenHeight;
  c.outList = &out;
  out.clear();
  c.tints.clear();
  c.turns.clear();
  c.hosts.clear();
  c.roots.clear();
  world.ForEachObjectOfType<Selectable>([&](const Selectable* s) {
    if (const Graphic* g = s->targetGraphic.get()) c.tints.push_back({g, c.tints.size(), s->tintColor()});
  });
  // One tint a graphic: the last selectable's that names it.
  std::sort(c.tints.begin(), c.tints.end(), [](const Collector::Tint& a, const Collector::Tint& b) {
    return a.graphic != b.graphic ? std::less<const Graphic*>()(a.graphic, b.graphic) : a.order < b.order;
  });
  size_t kept = 0;
  for (size_t i = 0; i < c.tints.size(); ++i)
    if (i + 1 == c.tints.size() || c.tints[i + 1].graphic != c.tints[i].graphic) c.tints[kept++] = c.tints[i];
  c.tints.resize(kept);
  world.ForEachObjectOfType<MeshRenderer>([&](const MeshRenderer* m) {
    if (const GameObject* host = m->overWidget.get(); host && m->enabled() && m->visible) c.hosts.push_back(host);
  });
  std::sort(c.hosts.begin(), c.hosts.end());

  world.ForEachObjectOfType<Canvas>([&](const Canvas* cv) {
    if (cv->enabled() && cv->isRootCanvas()) c.roots.emplace_back(cv, c.roots.size());
  });
  // By sorting order; canvases of one order in the scene's order.
  std::sort(c.roots.begin(), c.roots.end(), [](const auto& a, const auto& b) {
    return a.first->sortingOrder != b.first->sortingOrder ? a.first->sortingOrder < b.first->sortingOrder
                                                          : a.second < b.second;
  });
  for (const auto& [cv, order] : c.roots) c.Visit(cv->gameObject());
  c.outList = nullptr;
}

int LastScreenCover(const std::vector<UiDrawCmd>& cmds, int width, int height) {
  for (size_t i = cmds.size(); i-- > 0;) {
    const UiDrawCmd& c = cmds[i];
    // A picture may have clear pixels, a turned or shaded fill clear corners: only a plain fill counts.
    if (c.kind != UiDrawKind::Fill || c.turned || c.shaded || c.color.a < 1 || c.fill < 1) continue;
    const Rect& r = c.rect;
    if (r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(width) &&
        r.y + r.height >= static_cast<float>(height))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace bb
