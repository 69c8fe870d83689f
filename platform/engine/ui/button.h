#pragma once
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace bb {

class Button : public Selectable {
 public:
  UIEvent<> onClick;
  // A click as the pointer would give it: nothing when not interactable.
  void Click();
  void OnPointerClick(Vector2) override { Click(); }
};

}  // namespace bb
