/*
 * Checks that handlers wired with OnClick and OnValueChanged run on their owner component, go
 * quiet once its object is destroyed, and are never added when the widget or the owner is null.
 */
#include "platform/engine/ui/listen.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace bb;

namespace {

// The value starts at -1, which the slider is never set to here, so a changed value shows that
// Slide ran.
struct Counter : Component {
  int clicks = 0;
  float value = -1;
  void Press() { ++clicks; }
  void Slide(float v) { value = v; }
};

TEST(UiListen, HandlersReachTheirComponentUntilItIsGone) {
  TestWorld tw;
  auto* button = tw.Make("button")->AddComponent<Button>();
  auto* slider = tw.Make("slider")->AddComponent<Slider>();
  auto* owner = tw.Make("owner")->AddComponent<Counter>();
  OnClick(button, owner, &Counter::Press);
  OnClick(button, owner, [](Counter& c) { c.clicks += 10; });
  OnValueChanged(slider, owner, &Counter::Slide);
  button->Click();
  slider->SetValue(0.25f);
  EXPECT_EQ(owner->clicks, 11) << "member function and callable, in the order added";
  EXPECT_FLOAT_EQ(owner->value, 0.25f);

  // The widgets outlive their component: a press then reaches nothing (a raw pointer would be
  // a use after free, which the sanitizer build reports).
  DestroyImmediate(owner->gameObject());
  button->Click();
  slider->SetValue(0.75f);
  // Destroying the owner leaves both listeners registered; they just do nothing when called.
  EXPECT_EQ(button->onClick.GetListenerCount(), 2u);
}

TEST(UiListen, AMissingWidgetOrComponentWiresNothing) {
  TestWorld tw;
  auto* button = tw.Make("button")->AddComponent<Button>();
  auto* owner = tw.Make("owner")->AddComponent<Counter>();
  OnClick(static_cast<Button*>(nullptr), owner, &Counter::Press);
  OnValueChanged(static_cast<Slider*>(nullptr), owner, &Counter::Slide);
  OnClick(button, static_cast<Counter*>(nullptr), &Counter::Press);
  // The button is real here, so a null owner alone is enough to refuse the listener.
  EXPECT_EQ(button->onClick.GetListenerCount(), 0u);
}

}  // namespace
