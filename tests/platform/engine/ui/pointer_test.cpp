/*
 * Drives the pointer through EventSystem and checks which widget receives it, how buttons, sliders
 * and toggles react, and how UI lookup finds and clicks objects. The tests share the Pointer
 * fixture, which adds the event system and the screen's middle point to the common UI fixture.
 * Press, move and release go in as separate calls where the state between them matters, and as a
 * single Click elsewhere.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/ui/ui_lookup.h"
#include "ui_fixture.h"

using namespace bb;

namespace {
// The base fixture is built before these members, so its world is set up by the time es is looked
// up.
struct Pointer : bbtest::UiFixture {
  EventSystem& es = World::Current().Service<EventSystem>();
  Vector2 centre{640, 360};
};
}  // namespace

TEST(UiPointer, ClickReachesTopMostActiveInteractableButton) {
  Pointer f;
  int below = 0, above = 0;
  auto* a = f.MakeButton("a", f.canvas->transform(), {0, 0});
  auto* b = f.MakeButton("b", f.canvas->transform(), {50, 0});  // later sibling: drawn on top
  a->onClick.AddListener([&] { ++below; });
  b->onClick.AddListener([&] { ++above; });

  EXPECT_EQ(f.es.Click(f.centre), b);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(f.es.Click({560, 360}), a) << "only a lies under this point";

  b->gameObject()->SetActive(false);
  EXPECT_EQ(f.es.Click(f.centre), a);
  b->gameObject()->SetActive(true);

  b->interactable = false;  // a disabled button on top still covers the one below
  EXPECT_EQ(f.es.Click(f.centre), nullptr);
  // The two clicks that reached a are the one at x = 560 and the one while b was inactive; the
  // disabled b swallowed the third.
  EXPECT_EQ(below, 2);
  b->interactable = true;

  // A label inside the button does not steal the click; a plain panel on top blocks it.
  auto* label = f.Widget("label", b->transform(), {}, {200, 100});
  // As a raycast target the label is hit first, so the click has to pass from it up to its parent
  // button.
  label->AddComponent<Text>()->raycastTarget = true;
  EXPECT_EQ(f.es.Click(f.centre), b);
  auto* modal = f.Widget("modal", f.canvas->transform(), {}, {1280, 720});
  // The image takes the hit but has no button to give it to, so Click returns null.
  modal->AddComponent<Image>();
  EXPECT_EQ(f.es.Click(f.centre), nullptr);
  modal->SetActive(false);

  // Canvases stack by sorting order, whatever their creation order.
  auto* top = f.tw.Make("Overlay");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->sortingOrder = 5;
  auto* c = f.MakeButton("c", top->transform(), {0, 0});
  auto* low = f.tw.Make("Under");
  low->AddComponent<RectTransform>();
  low->AddComponent<Canvas>()->sortingOrder = -1;
  f.MakeButton("d", low->transform(), {0, 0});
  // d is the newest button but its canvas sorts at -1, so c, on the canvas at 5, wins.
  EXPECT_EQ(f.es.Click(f.centre), c);
}

TEST(UiPointer, ReleaseOutsideThePressedButtonIsNoClick) {
  Pointer f;
  int clicks = 0;
  auto* a = f.MakeButton("a", f.canvas->transform(), {0, 0});
  a->onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(f.es.PointerDown(f.centre), a);
  EXPECT_EQ(a->currentSelectionState(), SelectionState::Pressed);
  // A click needs press and release on the same button; releasing elsewhere still has to clear the
  // pressed state.
  EXPECT_EQ(f.es.PointerUp({10, 10}), nullptr);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(a->currentSelectionState(), SelectionState::Normal);
  a->onClick.RemoveAllListeners();
  f.es.Click(f.centre);
  EXPECT_EQ(clicks, 0);
}

TEST(UiSlider, ChangeCallsListenerOnceWithTheConstrainedValue) {
  Pointer f;
  auto* go = f.Widget("slider", f.canvas->transform(), {0, 0}, {400, 40});
  go->AddComponent<Image>();
  auto* s = go->AddComponent<Slider>();
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  s->SetValue(0.756f);
  s->SetValue(0.756f);  // same value: no call
  s->SetValue(3);       // clamped to max
  s->SetValueWithoutNotify(0.1f);
  // Four calls give two notifications: the repeat is dropped, 3 arrives as 1, and the silent set
  // changes the value alone.
  EXPECT_EQ(heard, (std::vector<float>{0.756f, 1.0f}));
  EXPECT_FLOAT_EQ(s->value(), 0.1f);

  // The track is centred on 640 and runs from 440 to 840, so (540 - 440) / 400 = 0.25.
  f.es.PointerDown({540, 360});  // a quarter along the 400 px track
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  f.es.PointerMove({740, 360});
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
  f.es.PointerUp({740, 360});

  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  s->SetValue(3.6f);
  // 3.6 is rounded, not cut down to 3, and the listener hears the rounded value.
  EXPECT_FLOAT_EQ(heard.back(), 4.0f);
}

// A right-to-left slider has its minimum at the right end.
TEST(UiSlider, RightToLeftSliderReadsFromTheRightEnd) {
  Pointer f;
  auto* go = f.Widget("slider", f.canvas->transform(), {0, 0}, {400, 40});
  go->AddComponent<Image>();
  auto* s = go->AddComponent<Slider>();
  s->rightToLeft = true;
  f.es.PointerDown({540, 360});  // a quarter along from the left: three quarters from the right
  EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
  // 840 is the track's right end, where the mirrored reading is 1 - 400 / 400 = 0.
  f.es.PointerMove({840, 360});
  EXPECT_NEAR(s->value(), 0.0f, 1e-4f);
  f.es.PointerUp({840, 360});
}

TEST(UiToggle, ClickFlipsAndShowsCheckmark) {
  Pointer f;
  auto* go = f.Widget("toggle", f.canvas->transform(), {0, 0}, {50, 50});
  go->AddComponent<Image>();
  auto* mark = f.Widget("mark", go->transform(), {}, {40, 40})->AddComponent<Image>();
  auto* t = go->AddComponent<Toggle>();
  t->graphic = mark;
  // Starting from a known off state makes the single click below turn the toggle on.
  t->SetIsOnWithoutNotify(false);
  bool last = false;
  t->onValueChanged.AddListener([&](bool on) { last = on; });
  f.es.Click(f.centre);
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(last);
  EXPECT_TRUE(mark->enabled());
}

TEST(UiLookup, FindsByPathAndRefusesInactiveOrDisabledWidgets) {
  Pointer f;
  auto* pause = f.Widget("PauseUI", f.canvas->transform(), {}, {400, 400});
  auto* resume = f.MakeButton("ResumeBtn", pause->transform(), {0, 0});
  int clicks = 0;
  resume->onClick.AddListener([&] { ++clicks; });
  pause->SetActive(false);

  EXPECT_EQ(UI::FindByPath("Canvas/PauseUI/ResumeBtn"), resume->gameObject()) << "inactive ones are found";
  EXPECT_EQ(UI::FindByPath("PauseUI/ResumeBtn"), resume->gameObject()) << "a path may start below the root";
  EXPECT_EQ(UI::FindByPath("Canvas/Nope"), nullptr);
  // A search by name skips inactive objects unless the second argument is true, unlike a search by
  // path.
  EXPECT_EQ(UI::FindByName("ResumeBtn"), nullptr);
  EXPECT_EQ(UI::FindByName("ResumeBtn", true), resume->gameObject());

  // Click returns the reason for a refusal, or empty text on success. The button itself is still
  // active here; its inactive parent is what stops it.
  EXPECT_EQ(UI::Click(resume->gameObject()), "not active in the hierarchy");
  pause->SetActive(true);
  resume->interactable = false;
  EXPECT_EQ(UI::Click(resume->gameObject()), "not interactable");
  resume->interactable = true;
  EXPECT_EQ(UI::Click(resume->gameObject()), "");
  EXPECT_EQ(UI::Click(pause), "not a button");
  EXPECT_EQ(UI::Click(nullptr), "not found");
  // Of the five calls just the accepted one ran the handler.
  EXPECT_EQ(clicks, 1);
}
