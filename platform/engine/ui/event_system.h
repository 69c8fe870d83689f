#pragma once
// Pointer input for the interface: a press at a screen point goes to the
// top-most graphic under it (later siblings draw on top; higher canvas
// sortingOrder on top), then to the nearest widget at or above that graphic.
// A graphic without a widget above it blocks the press, as a modal panel does.
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/selectable.h"

namespace bb {

class EventSystem : public WorldService {
 public:
  // Every raycast-target graphic under the point, top-most first.
  std::vector<Graphic*> RaycastAll(Vector2 screen) const;
  Graphic* Raycast(Vector2 screen) const;
  // The widget a press at `screen` would reach (null when none or blocked).
  Selectable* WidgetAt(Vector2 screen) const;

  // Returns the widget that took the event, or null.
  Selectable* PointerDown(Vector2 screen);
  Selectable* PointerUp(Vector2 screen);  // a click when released over the pressed widget
  void PointerMove(Vector2 screen);       // drag of the pressed widget, hover of the rest
  Selectable* Click(Vector2 screen) {
    PointerDown(screen);
    return PointerUp(screen);
  }
  bool IsPointerOverGameObject() const { return overUI_; }

  // Graphics of every root canvas in draw order (bottom first).
  std::vector<Graphic*> DrawOrder() const;

 private:
  Ref<Selectable> pressed_;
  Ref<Selectable> hovered_;
  bool overUI_ = false;
};

}  // namespace bb
