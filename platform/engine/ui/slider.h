#pragma once
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_event.h"

namespace bb {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // The minimum at the right end: right-to-left languages read a slider from there.
  bool rightToLeft = false;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); listeners hear a change only.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

  void OnPointerDown(Vector2 screen) override;
  void OnDrag(Vector2 screen) override;

 private:
  float Constrain(float v) const;
  void FromPointer(Vector2 screen);
  float value_ = 0;
};

}  // namespace bb
