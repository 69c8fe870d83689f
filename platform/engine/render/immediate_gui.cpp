/*
 * Keeps a list of callbacks and runs them once per OnDraw, when they queue labels and gizmo shapes
 * for that frame. The queues are emptied at the start of each OnDraw, so whatever should stay
 * visible must be queued again every time.
 */
#include "platform/engine/render/immediate_gui.h"

#include <algorithm>

namespace bb {

ImmediateGui::Token ImmediateGui::Add(Object* owner, std::function<void()> fn, bool gizmo) {
  Token t = ++next_;
  drawers_.push_back({t, Ref<Object>(owner), std::move(fn), gizmo});
  return t;
}

ImmediateGui::Token ImmediateGui::AddGuiDrawer(Object* owner, std::function<void()> drawer) {
  return Add(owner, std::move(drawer), false);
}

ImmediateGui::Token ImmediateGui::AddGizmoDrawer(Object* owner, std::function<void()> drawer) {
  return Add(owner, std::move(drawer), true);
}

void ImmediateGui::Remove(Token token) {
  // Only empties the function; the entry itself is erased at the next OnDraw. An unknown token
  // changes nothing.
  for (Drawer& d : drawers_)
    if (d.token == token) d.fn = nullptr;
}

void ImmediateGui::Label(Rect rect, std::string text, Color color, int fontSize) {
  labels_.push_back({rect, std::move(text), color, fontSize});
}

void ImmediateGui::DrawSphere(Vector3 center, float radius, Color color) {
  gizmos_.push_back({GizmoKind::Sphere, center, {}, radius, color});
}

void ImmediateGui::DrawCube(Vector3 center, Vector3 size, Color color) {
  gizmos_.push_back({GizmoKind::Cube, center, size, 0, color});
}

void ImmediateGui::DrawRay(Vector3 from, Vector3 direction, Color color) {
  gizmos_.push_back({GizmoKind::Ray, from, direction, 0, color});
}

void ImmediateGui::OnDraw() {
  // Toggled before the list is copied, so the key press takes effect in this same frame.
  if (toggleKey != KeyCode::None && Input::GetKeyDown(toggleKey)) showGizmos = !showGizmos;
  labels_.clear();
  gizmos_.clear();
  std::erase_if(drawers_, [](const Drawer& d) { return !d.fn || !d.owner; });
  // Drawers may add or remove drawers: run over a copy of this frame's list
  // (only the ones that run: markers cost nothing while the overlay is off).
  now_.clear();
  for (const Drawer& d : drawers_)
    if (!d.gizmo || showGizmos) now_.push_back(d);
  for (Drawer& d : now_) {
    // An earlier drawer in this loop may have ended this owner or removed this token. The copy
    // still holds its own function, so drawers_ has to be asked again before the call.
    if (!d.owner) continue;
    bool removed =
        std::none_of(drawers_.begin(), drawers_.end(), [&](const Drawer& x) { return x.token == d.token && x.fn; });
    if (!removed) d.fn();
  }
}

}  // namespace bb
