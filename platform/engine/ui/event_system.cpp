/*
 * Turns pointer positions into calls on widgets. DrawOrder lists the graphics bottom first,
 * RaycastAll keeps those under the point and reverses them, and WidgetAt climbs from the top hit
 * to a Selectable. PointerDown remembers that widget in pressed_, which PointerMove drags and
 * PointerUp releases and perhaps clicks.
 */
#include "platform/engine/ui/event_system.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace bb {

namespace {
// Depth first, an object's own graphics before its children's, so children draw over their parent.
// An inactive object drops its whole subtree.
void Collect(const GameObject* go, std::vector<Graphic*>& out) {
  if (!go->activeInHierarchy()) return;
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->IsDestroyPending()) out.push_back(g);
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}
}  // namespace

std::vector<Graphic*> EventSystem::DrawOrder() const {
  std::vector<Canvas*> canvases;
  // Only roots start a walk: a nested canvas is reached through its root and would otherwise be
  // listed twice.
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : canvases) Collect(c->gameObject(), out);
  return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<Graphic*> hits;
  for (Graphic* g : DrawOrder()) {
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    auto* rt = g->GetComponent<RectTransform>();
    if (rt && rt->GetScreenRect().Contains(screen)) hits.push_back(g);
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

Selectable* EventSystem::WidgetAt(Vector2 screen) const {
  Graphic* g = Raycast(screen);
  if (!g) return nullptr;
  // The nearest enabled Selectable settles the search. If it is not interactable the result is
  // null, so the press does not fall through to a widget further up.
  for (Transform* t = g->transform(); t; t = t->parent())
    for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
      if (s->enabled()) return s->IsInteractable() ? s : nullptr;
  return nullptr;
}

Selectable* EventSystem::PointerDown(Vector2 screen) {
  overUI_ = Raycast(screen) != nullptr;
  Selectable* s = WidgetAt(screen);
  pressed_ = s;
  if (s) s->OnPointerDown(screen);
  return s;
}

Selectable* EventSystem::PointerUp(Vector2 screen) {
  Selectable* s = pressed_.get();
  pressed_.reset();
  if (!s) return nullptr;
  s->OnPointerUp(screen);
  // Tested after OnPointerUp, so a widget which that hook moved or disabled gets no click.
  if (WidgetAt(screen) != s || !s->IsInteractable()) return nullptr;
  s->OnPointerClick(screen);
  return s;
}

void EventSystem::PointerMove(Vector2 screen) {
  overUI_ = Raycast(screen) != nullptr;
  // While a widget is held it gets the drag wherever the pointer is, and hover stays unchanged
  // until a move after the release.
  if (Selectable* p = pressed_.get()) {
    p->OnDrag(screen);
    return;
  }
  Selectable* s = WidgetAt(screen);
  if (s == hovered_.get()) return;
  if (Selectable* h = hovered_.get()) h->OnPointerExit();
  hovered_ = s;
  if (s) s->OnPointerEnter();
}

}  // namespace bb
