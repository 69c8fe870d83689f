#include "platform/engine/render/ui_draw_list.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/slider.h"

namespace bb {
namespace {

bool HasChildGraphic(const GameObject* go) {
  for (const Transform* child : go->transform()->children())
    if (child->gameObject()->GetComponentInChildren<Graphic>()) return true;
  return false;
}

struct Collector {
  int screenHeight;
  std::unordered_map<const Graphic*, Color> tints;
  std::vector<UiDrawCmd> out;

  Rect TopLeft(const RectTransform* rt) const {
    Rect r = rt->GetScreenRect();
    return {r.x, static_cast<float>(screenHeight) - (r.y + r.height), r.width, r.height};
  }

  void Graphic_(const Graphic* g, const RectTransform* rt) {
    Color c = g->color;
    if (auto it = tints.find(g); it != tints.end())
      c = {c.r * it->second.r, c.g * it->second.g, c.b * it->second.b, c.a * it->second.a};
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
      cmd.kind = img->texture && img->texture->valid() ? UiDrawKind::Picture : UiDrawKind::Fill;
      cmd.texture = img->texture;
      if (img->type == ImageType::Filled) cmd.fill = Mathf::Clamp01(img->fillAmount);
      if (cmd.fill <= 0) return;
    }
    out.push_back(std::move(cmd));
  }

  void Visit(const GameObject* go) {
    if (!go->activeInHierarchy()) return;
    const auto* rt = go->GetComponent<RectTransform>();
    if (rt) {
      for (const Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled()) Graphic_(g, rt);
      // A slider built without pictures of its own for fill and handle (a track
      // image on itself at most) still shows its value.
      if (const auto* s = go->GetComponent<Slider>(); s && s->enabled() && !HasChildGraphic(go)) {
        UiDrawCmd cmd;
        cmd.kind = UiDrawKind::SliderBar;
        cmd.rect = TopLeft(rt);
        cmd.color = s->tintColor();
        cmd.fill = Mathf::Clamp01(s->normalizedValue());
        out.push_back(std::move(cmd));
      }
    }
    for (const Transform* child : go->transform()->children()) Visit(child->gameObject());
  }
};

}  // namespace

std::vector<UiDrawCmd> CollectUi(const World& world, int screenHeight) {
  Collector c{screenHeight, {}, {}};
  for (const Selectable* s : world.FindObjectsOfType<Selectable>())
    if (const Graphic* g = s->targetGraphic.get()) c.tints[g] = s->tintColor();

  std::vector<const Canvas*> roots;
  for (const Canvas* cv : world.FindObjectsOfType<Canvas>())
    if (cv->enabled() && cv->isRootCanvas()) roots.push_back(cv);
  std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
  for (const Canvas* cv : roots) c.Visit(cv->gameObject());
  return std::move(c.out);
}

}  // namespace bb
