/*
 * Turns pointer input and calls from code into widget state and change events. A slider's pointer
 * position becomes a fraction, then a value that passes through Constrain, and listeners are told
 * only if the result differs. Toggle clicks likewise end in SetIsOn, which ignores an unchanged
 * state.
 */
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/toggle.h"

namespace bb {

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

// The order is the priority: a widget disabled while held down shows as disabled, not pressed.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_ || focused_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::tintColor() const {
  switch (currentSelectionState()) {
    case SelectionState::Disabled: return colors.disabledColor;
    case SelectionState::Pressed: return colors.pressedColor;
    case SelectionState::Highlighted: return colors.highlightedColor;
    default: return colors.normalColor;
  }
}

void Selectable::OnPointerDown(Vector2) { pressed_ = true; }
void Selectable::OnPointerUp(Vector2) { pressed_ = false; }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

float Slider::Constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN equals nothing, itself included, so once stored it would make every later SetValue look
  // like a change.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Constrain(v);
  if (v == value_) return;
  // Stored before the event, so a listener that reads value() sees the new one.
  value_ = v;
  onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::FromPointer(Vector2 screen) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->GetScreenRect();
  if (r.width <= 0) return;
  // With x 100 and width 200, a pointer at 150 gives 0.25, or 0.75 right to left. Positions
  // outside the rectangle are clamped by SetNormalizedValue.
  const float t = (screen.x - r.x) / r.width;
  SetNormalizedValue(rightToLeft ? 1 - t : t);
}

void Slider::OnPointerDown(Vector2 screen) {
  Selectable::OnPointerDown(screen);
  FromPointer(screen);
}
void Slider::OnDrag(Vector2 screen) { FromPointer(screen); }

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (graphic) graphic->SetEnabled(on);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(Vector2) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace bb
