/*
 * Builds a small UI scene for widget tests. Constructing the fixture fixes the screen size and
 * makes the root canvas object; Widget and MakeButton then hang sized objects below whichever
 * parent transform the test passes in.
 */
#pragma once
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "support/test_world.h"

namespace bbtest {

// A 1280x720 screen with a root canvas "Canvas"; widgets placed in pixels from the centre.
struct UiFixture {
  bb::TestWorld tw{1.0f / 64.0f};
  bb::GameObject* canvas = nullptr;
  UiFixture() {
    // The size is set before the canvas is added, so a component that reads the screen while being
    // added finds 1280x720.
    bb::Screen::SetSize(1280, 720);
    canvas = tw.Make("Canvas");
    canvas->AddComponent<bb::RectTransform>();
    canvas->AddComponent<bb::Canvas>();
  }
  bb::GameObject* Widget(const char* name, bb::Transform* parent, bb::Vector2 pos, bb::Vector2 size) {
    auto* go = tw.Make(name, parent);
    auto* rt = go->AddComponent<bb::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  bb::Button* MakeButton(const char* name, bb::Transform* parent, bb::Vector2 pos, bb::Vector2 size = {200, 100}) {
    auto* go = Widget(name, parent, pos, size);
    go->AddComponent<bb::Image>();
    return go->AddComponent<bb::Button>();
  }
};

}  // namespace bbtest
