// Turned widgets (a spinning ring, a tilted badge) and colour gradients as the
// interface's drawing commands.
#include <gtest/gtest.h>

#include "platform/engine/render/ui_draw_list.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "platform/engine/ui/ui_gradient.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// Fixture for the drawing tests. The screen and the canvas's reference resolution are both 800 x
// 600, so one layout unit is one pixel and expected positions can be written directly in pixels,
// with the canvas centre at (400, 300).
class UiTurnGradient : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 600);
    canvas = tw.Make("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->referenceResolution = {800, 600};
  }
  // The screen size is static and outlives the fixture, so it is reset to keep it from reaching
  // later tests.
  void TearDown() override { Screen::Reset(); }
  // Centred on its parent, offset by `pos` layout units.
  GameObject* Widget(GameObject* parent, const char* name, Vector2 pos, Vector2 size, Color color = Color::white()) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    go->AddComponent<Image>()->color = color;
    return go;
  }
  // Collects from the world afresh on each call, so a widget changed between two calls shows its
  // new state in the second list.
  std::vector<UiDrawCmd> Draw() { return CollectUi(tw.world(), Screen::height()); }
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the widget
  // is turned: (375, 350) and (425, 250) give (400, 300).
  static Vector2 Centre(const UiDrawCmd& c) { return (c.corners[0] + c.corners[2]) * 0.5f; }

  TestWorld tw;
  GameObject* canvas = nullptr;
};

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(UiTurnGradient, AnUnturnedPlainWidgetDrawsAsBefore) {
  Widget(canvas, "panel", {0, 0}, {100, 50});
  auto cmds = Draw();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_FALSE(cmds[0].turned);
  EXPECT_FALSE(cmds[0].shaded);
}

TEST_F(UiTurnGradient, AQuarterTurnIsCounterClockwiseAboutThePivot) {
  GameObject* w = Widget(canvas, "badge", {0, 0}, {100, 50});
  w->transform()->SetLocalEulerAngles({0, 0, 90});
  auto cmds = Draw();
  ASSERT_EQ(cmds.size(), 1u);
  ASSERT_TRUE(cmds[0].turned);
  // Centre (400, 300); the top-left corner (-50, +25 up) ends at (-25, -50 up): lower left on a y-down screen.
  ExpectNear(cmds[0].corners[0], {375, 350}, "top-left");
  // The opposite corner (+50, -25 up) ends at (+25, +50 up), which is (425, 250) on screen.
  ExpectNear(cmds[0].corners[2], {425, 250}, "bottom-right");
  ExpectNear(Centre(cmds[0]), {400, 300}, "the pivot stays");
}

TEST_F(UiTurnGradient, ChildrenTurnWithTheirParentAndLabelsStayUpright) {
  GameObject* ring = GameObject::Create("ring", canvas->transform());
  ring->AddComponent<RectTransform>()->sizeDelta = {120, 120};
  ring->transform()->SetLocalEulerAngles({0, 0, 90});
  Widget(ring, "dot", {100, 0}, {20, 20});  // right of the centre
  GameObject* label = GameObject::Create("label", ring->transform());
  auto* lrt = label->AddComponent<RectTransform>();
  lrt->anchoredPosition = {0, -100};  // below the centre
  lrt->sizeDelta = {80, 30};
  label->AddComponent<Text>()->text = "Loading";
  auto cmds = Draw();
  // The ring has a rect but no Image, so it adds no command of its own: the two are the dot, then
  // the label.
  ASSERT_EQ(cmds.size(), 2u);
  ExpectNear(Centre(cmds[0]), {400, 200}, "right turns to above");
  EXPECT_EQ(cmds[1].kind, UiDrawKind::Label);
  // Below turns to the right; the label's box keeps its size and stays level.
  EXPECT_NEAR(cmds[1].rect.x + cmds[1].rect.width * 0.5f, 500, 0.01f);
  EXPECT_NEAR(cmds[1].rect.y + cmds[1].rect.height * 0.5f, 300, 0.01f);
  // A box turned with the ring would measure 30 across here.
  EXPECT_FLOAT_EQ(cmds[1].rect.width, 80);
}

TEST_F(UiTurnGradient, GradientsShadeTheCornersAlongTheirAngle) {
  // At 0 degrees color1 is on the left and color2 on the right. Raising the angle turns that
  // direction counter-clockwise, so 90 starts at the bottom, 180 at the right and -90 at the top.
  struct Case {
    float angle;
    int firstColourCorners[2];  // corners that get color1 (TL 0, TR 1, BR 2, BL 3)
  } cases[] = {{0, {0, 3}}, {90, {2, 3}}, {180, {1, 2}}, {-90, {0, 1}}};
  // The gradient multiplies the image's own colour: white leaves red and blue as they are, and the
  // alpha of 0.5 carries through to every corner.
  GameObject* w = Widget(canvas, "bar", {0, 0}, {100, 50}, Color{1, 1, 1, 0.5f});
  auto* g = w->AddComponent<UIGradient>();
  g->color1 = Color::red();
  g->color2 = Color{0, 0, 1, 1};
  for (const Case& c : cases) {
    g->rotation = c.angle;
    auto cmds = Draw();
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_TRUE(cmds[0].shaded);
    for (int i = 0; i < 4; ++i) {
      // With quarter-turn angles each corner lies at one end of the gradient, so no blended colour
      // is expected.
      bool first = i == c.firstColourCorners[0] || i == c.firstColourCorners[1];
      Color expected = first ? Color{1, 0, 0, 0.5f} : Color{0, 0, 1, 0.5f};
      const Color got = cmds[0].cornerColors[static_cast<size_t>(i)];
      for (float d : {got.r - expected.r, got.g - expected.g, got.b - expected.b, got.a - expected.a})
        EXPECT_NEAR(d, 0, 1e-4f) << "angle " << c.angle << " corner " << i;
    }
  }
}

}  // namespace
