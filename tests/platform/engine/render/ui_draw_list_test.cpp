#include <gtest/gtest.h>

#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/sprite_library.h"
#include "platform/engine/render/ui_draw_list.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "platform/engine/ui/shadow.h"
#include "platform/engine/ui/slider.h"
#include "support/test_world.h"

using namespace bb;

namespace {

class UiDrawList : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(800, 600); }
  GameObject* MakeCanvas(const char* name, int order) {
    GameObject* go = tw.Make(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // A widget of `size` pixels with its bottom-left corner at `pos` (anchored to the bottom-left).
  GameObject* Widget(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  TestWorld tw;
};

}  // namespace

// A widget's 3-D pictures go right after the widget and its children, before its later siblings and
// other canvases; a hidden widget takes them along.
TEST_F(UiDrawList, MeshesOfAWidgetComeAfterItsSubtree) {
  GameObject* back = MakeCanvas("back", 0);
  GameObject* front = MakeCanvas("front", 1);
  GameObject* panel = Widget(back, "panel", {0, 0}, {100, 100});
  panel->AddComponent<Image>()->color = Color::green();
  Widget(panel, "slot", {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::white();
  Widget(back, "later", {0, 0}, {10, 10})->AddComponent<Image>()->color = Color(0, 0, 1, 1);
  Widget(front, "card", {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::red();
  tw.Make("gun")->AddComponent<MeshRenderer>()->overWidget = panel;

  std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[1].color, Color::white());
  EXPECT_EQ(cmds[2].kind, UiDrawKind::Meshes);
  EXPECT_EQ(cmds[2].host, panel);
  EXPECT_EQ(cmds[3].color, Color(0, 0, 1, 1));
  EXPECT_EQ(cmds[4].color, Color::red());

  panel->SetActive(false);
  for (const UiDrawCmd& c : CollectUi(tw.world(), Screen::height())) EXPECT_NE(c.kind, UiDrawKind::Meshes);
  panel->SetActive(true);
  GameObject::Find("gun")->SetActive(false);
  for (const UiDrawCmd& c : CollectUi(tw.world(), Screen::height())) EXPECT_NE(c.kind, UiDrawKind::Meshes);
}

TEST_F(UiDrawList, DrawsCanvasesBySortingOrderThenDepthFirstSkippingHiddenParts) {
  GameObject* top = MakeCanvas("top", 5);
  GameObject* back = MakeCanvas("back", 0);
  Widget(top, "topPanel", {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::red();
  GameObject* panel = Widget(back, "panel", {0, 0}, {100, 100});
  panel->AddComponent<Image>()->color = Color::green();
  Widget(panel, "child", {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::white();
  Widget(back, "off", {0, 0}, {10, 10})->AddComponent<Image>();
  GameObject::Find("off")->SetActive(false);
  Widget(back, "disabled", {0, 0}, {10, 10})->AddComponent<Image>()->SetEnabled(false);
  Widget(back, "seeThrough", {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::clear();
  Widget(back, "emptyLabel", {0, 0}, {10, 10})->AddComponent<Text>();

  std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].color, Color::green());
  EXPECT_EQ(cmds[1].color, Color::white());
  EXPECT_EQ(cmds[2].color, Color::red());
}

TEST_F(UiDrawList, RectanglesAreFlippedToTopLeftPixelsAndTextScalesWithTheCanvas) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  canvas->GetComponent<Canvas>()->referenceResolution = {400, 300};  // twice as large on 800x600
  GameObject* label = Widget(canvas, "label", {10, 20}, {100, 30});
  Text* t = label->AddComponent<Text>();
  t->text = "剩余时间：";
  t->fontSize = 12;
  t->alignment = TextAnchor::UpperLeft;

  std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
  ASSERT_EQ(cmds.size(), 1u);
  const UiDrawCmd& c = cmds[0];
  EXPECT_EQ(c.kind, UiDrawKind::Label);
  EXPECT_FLOAT_EQ(c.rect.x, 20);
  EXPECT_FLOAT_EQ(c.rect.width, 200);
  EXPECT_FLOAT_EQ(c.rect.height, 60);
  EXPECT_FLOAT_EQ(c.rect.y, 600 - (40 + 60));
  EXPECT_FLOAT_EQ(c.fontPixels, 24);
  EXPECT_EQ(c.alignment, TextAnchor::UpperLeft);
}

TEST_F(UiDrawList, ButtonsTintTheirTargetAndBareSlidersShowTheirValue) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  GameObject* btnGo = Widget(canvas, "okBtn", {0, 0}, {50, 20});
  Image* img = btnGo->AddComponent<Image>();
  img->color = {1, 1, 1, 1};
  Button* btn = btnGo->AddComponent<Button>();
  btn->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  GameObject* sliderGo = Widget(canvas, "volume", {0, 100}, {200, 20});
  Slider* s = sliderGo->AddComponent<Slider>();
  s->maxValue = 10;
  s->SetValue(2.5f);
  tw.StepFrames(1);  // Awake picks the button's own image as its target

  btn->OnPointerDown({});
  std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(cmds[1].kind, UiDrawKind::SliderBar);
  EXPECT_FLOAT_EQ(cmds[1].fill, 0.25f);

  btn->interactable = false;
  EXPECT_EQ(CollectUi(tw.world(), Screen::height())[0].color, btn->colors.disabledColor);
}

// Two selectables naming one picture: the later one's tint is the one drawn.
TEST_F(UiDrawList, OfTwoSelectablesOnOnePictureTheLaterTints) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  Image* img = Widget(canvas, "face", {0, 0}, {50, 20})->AddComponent<Image>();
  img->color = Color::white();
  Button* first = Widget(canvas, "first", {0, 40}, {5, 5})->AddComponent<Button>();
  Button* second = Widget(canvas, "second", {0, 80}, {5, 5})->AddComponent<Button>();
  tw.StepFrames(1);
  first->targetGraphic = img;
  second->targetGraphic = img;
  first->colors.normalColor = {1, 0, 0, 1};
  second->colors.normalColor = {0, 0, 1, 1};
  tw.StepFrames(1);
  std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].color, second->tintColor());
}

// The window gathers into the same list every frame: it holds this frame's commands only, and a
// label's text is its text now.
TEST_F(UiDrawList, AReusedListHoldsOnlyThisFramesCommands) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  Text* label = Widget(canvas, "label", {0, 0}, {100, 20})->AddComponent<Text>();
  label->text = "first words";
  GameObject* box = Widget(canvas, "box", {0, 40}, {10, 10});
  box->AddComponent<Image>()->color = Color::red();
  std::vector<UiDrawCmd> cmds;
  CollectUi(tw.world(), Screen::height(), cmds);
  ASSERT_EQ(cmds.size(), 2u);
  box->SetActive(false);
  label->text = "a much longer text than the first one";
  CollectUi(tw.world(), Screen::height(), cmds);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].text, "a much longer text than the first one");
}

// Sliders built as a bare track (an image on the slider itself) still show their
// value; only one that somebody listens to gets a knob; own fill/handle pictures win.
TEST_F(UiDrawList, SliderBarsShowTheValueAndAKnobOnlyWhenDraggable) {
  struct Case {
    const char* name;
    bool trackImage, listener, interactable, childPicture;
    bool bar, handle;
  } cases[] = {
      {"health bar", true, false, true, false, true, false},
      {"look slider", true, true, true, false, true, true},
      {"locked slider", true, true, false, false, true, false},
      {"own pictures", false, true, true, true, false, false},
  };
  GameObject* canvas = MakeCanvas("canvas", 0);
  for (const Case& c : cases) {
    GameObject* go = Widget(canvas, c.name, {0, 0}, {200, 20});
    if (c.trackImage) go->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
    Slider* s = go->AddComponent<Slider>();
    s->SetValueWithoutNotify(0.5f);
    s->interactable = c.interactable;
    if (c.listener) s->onValueChanged.AddListener([](float) {});
    if (c.childPicture) Widget(go, "handle", {0, 0}, {20, 20})->AddComponent<Image>();
    tw.StepFrames(1);
    std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
    const UiDrawCmd* bar = nullptr;
    for (const UiDrawCmd& cmd : cmds)
      if (cmd.kind == UiDrawKind::SliderBar) bar = &cmd;
    EXPECT_EQ(bar != nullptr, c.bar) << c.name;
    if (bar) {
      EXPECT_FLOAT_EQ(bar->fill, 0.5f) << c.name;
      EXPECT_EQ(bar->handle, c.handle) << c.name;
    }
    go->SetActive(false);
  }
}

// An image naming a sprite draws the registered picture; its own picture wins;
// an unknown name stays a plain fill.
TEST_F(UiDrawList, SpriteNamesResolveToRegisteredPictures) {
  auto star = std::make_shared<Texture>(4, 4, 4);
  auto own = std::make_shared<Texture>(2, 2, 4);
  SpriteLibrary::Register("testStar", star);
  GameObject* canvas = MakeCanvas("canvas", 0);
  struct Case {
    const char* sprite;
    std::shared_ptr<Texture> picture;
    UiDrawKind kind;
    std::shared_ptr<Texture> drawn;
  } cases[] = {
      {"testStar", nullptr, UiDrawKind::Picture, star},
      {"testStar", own, UiDrawKind::Picture, own},
      {"noSuchSprite", nullptr, UiDrawKind::Fill, nullptr},
  };
  for (const Case& c : cases) {
    GameObject* go = Widget(canvas, c.sprite, {0, 0}, {40, 40});
    Image* img = go->AddComponent<Image>();
    img->sprite = c.sprite;
    img->texture = c.picture;
    std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
    ASSERT_EQ(cmds.size(), 1u) << c.sprite;
    EXPECT_EQ(cmds[0].kind, c.kind) << c.sprite;
    EXPECT_EQ(cmds[0].texture, c.drawn) << c.sprite;
    go->SetActive(false);
  }
  SpriteLibrary::Clear();
}

// A picture registered to be made on first use is made once, when it is first looked up; a maker
// that gives nothing leaves the name unknown.
TEST(SpriteLibraryOnFirstUse, MakesThePictureOnceAtTheFirstLookUp) {
  int made = 0;
  SpriteLibrary::RegisterOnFirstUse(
      "testLazy",
      [&made] {
        ++made;
        return std::make_shared<Texture>(4, 4, 4);
      },
      3);
  SpriteLibrary::RegisterOnFirstUse(
      "testBroken", [] { return std::shared_ptr<Texture>(); }, 3);
  EXPECT_EQ(made, 0) << "nothing is drawn at registration";
  const std::shared_ptr<Texture> first = SpriteLibrary::Find("testLazy");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 4);
  EXPECT_EQ(SpriteLibrary::Find("testLazy"), first);
  EXPECT_EQ(SpriteLibrary::Border("testLazy"), 3);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(SpriteLibrary::Border("testBroken"), 0);
  EXPECT_EQ(SpriteLibrary::Find("testBroken"), nullptr);
  SpriteLibrary::Clear();
}

// The focus of the gamepad or keyboard rings its button over the button's label, highlighted like a
// hover; the mouse's hover only tints, and a focused button that cannot be pressed has no ring.
TEST_F(UiDrawList, TheFocusedButtonIsRingedOverItsLabelAndAHoverOnlyTints) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  GameObject* go = Widget(canvas, "okBtn", {100, 200}, {80, 40});
  go->AddComponent<Image>()->color = Color::white();
  auto* button = go->AddComponent<Button>();
  Widget(go, "label", {0, 0}, {80, 40})->AddComponent<Text>()->text = "OK";
  Widget(canvas, "later", {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::red();
  tw.StepFrames(1);
  auto rings = [&] {
    std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
    std::vector<size_t> at;
    for (size_t i = 0; i < cmds.size(); ++i)
      if (cmds[i].kind == UiDrawKind::FocusRing) at.push_back(i);
    return std::pair{cmds, at};
  };
  EXPECT_TRUE(rings().second.empty());

  button->OnPointerEnter();
  EXPECT_TRUE(rings().second.empty()) << "the mouse's hover has no ring";
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  button->OnPointerExit();

  button->SetFocused(true);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  auto [cmds, at] = rings();
  ASSERT_EQ(at.size(), 1u);
  ASSERT_EQ(at[0], 2u) << "after the button and its label, before the next widget";
  EXPECT_EQ(cmds[1].kind, UiDrawKind::Label);
  EXPECT_EQ(cmds[2].rect.x, 100);
  EXPECT_EQ(cmds[2].rect.y, 600 - 240);
  EXPECT_EQ(cmds[2].rect.width, 80);

  button->interactable = false;
  EXPECT_TRUE(rings().second.empty()) << "a button that cannot be pressed";
  button->interactable = true;
  go->SetActive(false);
  EXPECT_TRUE(rings().second.empty()) << "a hidden button";
}

// A frame sprite on a sliced image keeps its border at the canvas scale; a simple image of the same
// sprite, or a sliced one of a plain picture, is drawn whole.
TEST_F(UiDrawList, SlicedFramesKeepTheirBorderAtTheCanvasScale) {
  auto frame = std::make_shared<Texture>(64, 64, 4);
  SpriteLibrary::Register("testFrame", frame, 24);
  SpriteLibrary::Register("testPlain", frame);
  GameObject* canvas = MakeCanvas("canvas", 0);
  canvas->GetComponent<Canvas>()->referenceResolution = {400, 300};  // twice as large on 800x600
  struct Case {
    const char* sprite;
    ImageType type;
    float slice, scale;
  } cases[] = {
      {"testFrame", ImageType::Sliced, 24, 2},
      {"testFrame", ImageType::Simple, 0, 1},
      {"testPlain", ImageType::Sliced, 0, 1},
  };
  for (const Case& c : cases) {
    GameObject* go = Widget(canvas, c.sprite, {0, 0}, {100, 50});
    Image* img = go->AddComponent<Image>();
    img->sprite = c.sprite;
    img->type = c.type;
    std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
    ASSERT_EQ(cmds.size(), 1u) << c.sprite;
    EXPECT_EQ(cmds[0].kind, UiDrawKind::Picture) << c.sprite;
    EXPECT_FLOAT_EQ(cmds[0].slice, c.slice) << c.sprite;
    EXPECT_FLOAT_EQ(cmds[0].sliceScale, c.scale) << c.sprite;
    go->SetActive(false);
  }
  SpriteLibrary::Clear();
}

// A shadowed label is drawn twice: first the shadow, in its colour (times the text's alpha) and moved
// by its distance at the canvas scale (y up in the widget, down on screen), then the text.
TEST_F(UiDrawList, AShadowedLabelDrawsItsShadowFirstMovedAndDarker) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  canvas->GetComponent<Canvas>()->referenceResolution = {400, 300};  // twice as large on 800x600
  GameObject* go = Widget(canvas, "label", {10, 20}, {100, 30});
  Text* t = go->AddComponent<Text>();
  t->text = "100%";
  t->color = {1, 1, 1, 0.5f};
  auto* shadow = go->AddComponent<Shadow>();
  shadow->effectColor = {0, 0, 0, 0.8f};
  shadow->effectDistance = {2, -3};
  std::vector<UiDrawCmd> cmds = CollectUi(tw.world(), Screen::height());
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].kind, UiDrawKind::Label);
  EXPECT_EQ(cmds[0].text, "100%");
  EXPECT_FLOAT_EQ(cmds[0].rect.x, cmds[1].rect.x + 4);
  EXPECT_FLOAT_EQ(cmds[0].rect.y, cmds[1].rect.y + 6);
  EXPECT_FLOAT_EQ(cmds[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(cmds[0].color.r, 0);
  EXPECT_FLOAT_EQ(cmds[1].color.r, 1) << "the text itself last, in its own colour";
  shadow->SetEnabled(false);
  EXPECT_EQ(CollectUi(tw.world(), Screen::height()).size(), 1u) << "a disabled shadow draws nothing";
}

// Only an opaque plain fill over the whole screen hides what is drawn before it.
TEST(LastScreenCover, FindsTheLastOpaquePlainFillOverTheWholeScreen) {
  auto fill = [](Rect r, float alpha) {
    UiDrawCmd c;
    c.rect = r;
    c.color = {0.1f, 0.1f, 0.1f, alpha};
    return c;
  };
  const Rect all{0, 0, 800, 600}, beyond{-10, -10, 820, 620}, short_{0, 0, 800, 599};
  struct Case {
    const char* what;
    std::vector<UiDrawCmd> cmds;
    int want;
  };
  UiDrawCmd picture = fill(all, 1);
  picture.kind = UiDrawKind::Picture;
  UiDrawCmd turned = fill(all, 1);
  turned.turned = true;
  UiDrawCmd shaded = fill(all, 1);
  shaded.shaded = true;
  UiDrawCmd partFilled = fill(all, 1);
  partFilled.fill = 0.5f;
  UiDrawCmd label = fill({0, 0, 100, 20}, 1);
  label.kind = UiDrawKind::Label;
  const std::vector<Case> cases = {
      {"nothing", {}, -1},
      {"opaque, whole screen", {fill({0, 0, 10, 10}, 1), fill(all, 1), label}, 1},
      {"reaching past the edges", {fill(beyond, 1)}, 0},
      {"the last of two", {fill(all, 1), label, fill(all, 1)}, 2},
      {"translucent", {fill(all, 0.99f)}, -1},
      {"a pixel short", {fill(short_, 1)}, -1},
      {"a picture", {picture}, -1},
      {"turned", {turned}, -1},
      {"shaded", {shaded}, -1},
      {"partly filled", {partFilled}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(LastScreenCover(c.cmds, 800, 600), c.want) << c.what;
}
