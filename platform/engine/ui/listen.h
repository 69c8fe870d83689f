#pragma once
// How a component wires its widgets: every listener of a button or slider it
// holds is added through these, from the one place the component wires them
// (its BtnListen, Awake or Start). A listener does nothing once its component is
// gone, so a widget that outlives it never calls into a destroyed component.
#include <functional>
#include <utility>

#include "platform/engine/core/object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"

namespace bb {

// `handler`: a member function of C, or a callable taking C&.
template <class C, class Handler>
void OnClick(Button* button, C* owner, Handler handler) {
  if (!button || !owner) return;
  Ref<C> ref(owner);
  button->onClick.AddListener([ref, handler = std::move(handler)] {
    if (C* c = ref.get()) std::invoke(handler, *c);
  });
}

// `handler`: a member function of C taking the value, or a callable taking C& and the value.
template <class C, class Handler>
void OnValueChanged(Slider* slider, C* owner, Handler handler) {
  if (!slider || !owner) return;
  Ref<C> ref(owner);
  slider->onValueChanged.AddListener([ref, handler = std::move(handler)](float value) {
    if (C* c = ref.get()) std::invoke(handler, *c, value);
  });
}

}  // namespace bb
