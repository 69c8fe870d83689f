#pragma once
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace bb {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // the check mark, shown while on
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(Vector2) override;

 private:
  bool isOn_ = false;
};

}  // namespace bb
