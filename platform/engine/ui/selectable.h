#pragma once
// Base of the widgets that take the pointer: interactable flag, colour tints.
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/ui/graphic.h"

namespace bb {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
 public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // tinted by the renderer

  // Interactable, enabled and active in the hierarchy.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // The tint the renderer multiplies the target graphic by.
  Color tintColor() const;

  // Pointer hooks (the event system calls them; `screen` in pixels).
  virtual void OnPointerDown(Vector2 screen);
  virtual void OnPointerUp(Vector2 screen);
  virtual void OnPointerClick(Vector2 /*screen*/) {}
  virtual void OnDrag(Vector2 /*screen*/) {}
  virtual void OnPointerEnter() { hovered_ = true; }
  virtual void OnPointerExit() { hovered_ = false; }
  // The gamepad's or keyboard's focus: highlighted like a hover, and ringed by the renderer so it
  // is told apart from where the mouse rests.
  void SetFocused(bool on) { focused_ = on; }
  bool focused() const { return focused_; }

  void Awake() override;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  bool focused_ = false;
};

}  // namespace bb
