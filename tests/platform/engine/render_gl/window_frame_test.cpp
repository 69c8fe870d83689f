#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/point_light.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/render.h"
#include "platform/engine/render/sprite_library.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "support/hidden_window.h"
#include "support/test_world.h"

using namespace bb;

namespace {

constexpr int kW = 320, kH = 240;
const char* kTimeLeft = "剩余时间：";

// One window for the suite: opening one costs about 0.1 s.
class WindowFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { renderer_ = bbtest::OpenHiddenRenderer(kW, kH, {kTimeLeft, "Pause"}, skipReason_); }
  static void TearDownTestSuite() { bbtest::CloseHiddenRenderer(renderer_); }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skipReason_;
    renderer_->SetOverlay(nullptr);
    QualitySettings::SetLevel(QualitySettings::Level::High);  // pixels at the window's own resolution
  }
  void TearDown() override { QualitySettings::ClearChoice(); }

  // Floor, a red box straight ahead, a blue sky; camera at eye height looking +Z.
  static CameraView BuildScene(TestWorld& tw) {
    GameObject* floor = tw.Make("floor");
    floor->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.45f, 0.45f, 0.45f, 1});
    floor->transform()->SetLocalScale({4, 1, 4});
    GameObject* box = tw.Make("box");
    box->transform()->SetPosition({0, 1.5f, 6});
    box->transform()->SetLocalScale({2, 2, 2});
    box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.9f, 0.1f, 0.1f, 1});
    GameObject* sun = tw.Make("sun");
    Light* l = sun->AddComponent<Light>();
    l->direction = {0.2f, -0.6f, 1.0f};  // from behind the camera, so the box's face is lit
    RenderSettings* rs = tw.Make("look")->AddComponent<RenderSettings>();
    rs->skyColor = {0.30f, 0.55f, 0.90f, 1};
    rs->horizonColor = rs->skyColor;  // one blue from the horizon up: the pixel checks stay simple
    rs->fogDensity = 0.01f;
    CameraView cam;
    cam.position = {0, 1.5f, 0};
    cam.fieldOfView = 60;
    return cam;
  }

  static FrameImage RenderOnce(const World& w, const CameraView& cam) {
    renderer_->Render(w, cam);
    FrameImage img = renderer_->Capture();
    renderer_->Present();
    return img;
  }

  static inline Renderer* renderer_ = nullptr;
  static inline std::string skipReason_;
};

void ExpectColour(Color got, Color want, float tol, const char* where) {
  EXPECT_NEAR(got.r, want.r, tol) << where;
  EXPECT_NEAR(got.g, want.g, tol) << where;
  EXPECT_NEAR(got.b, want.b, tol) << where;
}

}  // namespace

TEST_F(WindowFrame, DrawsTheBoxTheFloorAndTheSky) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  FrameImage img = RenderOnce(tw.world(), cam);
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);

  Color centre = img.Pixel(kW / 2, kH / 2);
  EXPECT_GT(centre.r, 0.5f);
  EXPECT_LT(centre.g, 0.25f);
  EXPECT_LT(centre.b, 0.25f);
  ExpectColour(img.Pixel(kW / 2, 2), {0.30f, 0.55f, 0.90f, 1}, 0.02f, "sky at the top");
  Color floor = img.Pixel(kW / 2, kH - 3);
  EXPECT_NEAR(floor.r, floor.g, 0.03f) << "floor is grey";
  EXPECT_NEAR(floor.g, floor.b, 0.06f) << "floor is grey";
  EXPECT_GT(floor.r, 0.2f);

  // The box sits where the camera helper says it does.
  Vector3 top = cam.WorldToViewportPoint({0, 2.4f, 5}, static_cast<float>(kW) / kH);
  int y = static_cast<int>((1 - top.y) * kH);
  EXPECT_GT(img.Pixel(kW / 2, y).r, 0.5f);
  EXPECT_LT(img.Pixel(kW / 2, y - 12).r, 0.5f) << "above the box is sky";

  std::string out = ::testing::TempDir() + "render_gl_scene.png";
  EXPECT_TRUE(WritePng(img, out));
}

// Low draws the view at part of the window's size and scales it up; the interface stays sharp on top.
TEST_F(WindowFrame, LowQualityScalesTheViewUpUnderAFullSizeInterface) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  GameObject* canvas = tw.Make("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* line = GameObject::Create("line", canvas->transform());
  auto* rt = line->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->anchoredPosition = {101, -4};
  rt->sizeDelta = {1, 30};  // one pixel wide: drawn small and scaled up it would smear over its neighbours
  line->AddComponent<bb::Image>()->color = {0.1f, 0.9f, 0.1f, 1};
  tw.StepFrames(1);

  const FrameImage high = RenderOnce(tw.world(), cam);
  QualitySettings::SetLevel(QualitySettings::Level::Low);
  const FrameImage low = RenderOnce(tw.world(), cam);
  ASSERT_EQ(low.width, kW);
  ASSERT_EQ(low.height, kH);
  for (const FrameImage* img : {&high, &low}) {
    ExpectColour(img->Pixel(101, 15), {0.1f, 0.9f, 0.1f, 1}, 0.02f, "the line");
    ExpectColour(img->Pixel(100, 15), {0.30f, 0.55f, 0.90f, 1}, 0.02f, "sky left of the line");
    ExpectColour(img->Pixel(102, 15), {0.30f, 0.55f, 0.90f, 1}, 0.02f, "sky right of the line");
  }
  ExpectColour(low.Pixel(kW / 2, kH / 2), high.Pixel(kW / 2, kH / 2), 0.03f, "the box, the same colour");
  ExpectColour(low.Pixel(kW / 2, kH - 3), high.Pixel(kW / 2, kH - 3), 0.08f, "the floor");
  // Edges of the view are coarser: somewhere the two pictures differ.
  int differing = 0;
  for (size_t i = 0; i < low.rgba.size(); ++i)
    if (std::abs(int(low.rgba[i]) - int(high.rgba[i])) > 24) ++differing;
  EXPECT_GT(differing, 0) << "Low drew at the window's resolution";
  WritePng(low, ::testing::TempDir() + "render_gl_low.png");
}

TEST_F(WindowFrame, HiddenAndInactiveMeshesAreNotDrawnAndTheViewFollowsTheCamera) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  GameObject::Find("box")->GetComponent<MeshRenderer>()->visible = false;
  FrameImage hidden = RenderOnce(tw.world(), cam);
  EXPECT_LT(hidden.Pixel(kW / 2, kH / 2).r, 0.5f);

  GameObject::Find("box")->GetComponent<MeshRenderer>()->visible = true;
  cam.rotation = Quaternion::Euler(0, 90, 0);  // turned right: the box leaves the view
  FrameImage turned = RenderOnce(tw.world(), cam);
  EXPECT_LT(turned.Pixel(kW / 2, kH / 2).r, 0.5f);

  cam.rotation = Quaternion::identity();
  GameObject::Find("box")->SetActive(false);
  EXPECT_LT(RenderOnce(tw.world(), cam).Pixel(kW / 2, kH / 2).r, 0.5f);
}

TEST_F(WindowFrame, SkyRunsFromTheHorizonToTheZenithAndGroundBelow) {
  TestWorld tw;
  RenderSettings* rs = tw.Make("look")->AddComponent<RenderSettings>();
  rs->skyColor = {0.1f, 0.2f, 0.8f, 1};
  rs->horizonColor = {0.9f, 0.8f, 0.6f, 1};
  rs->groundColor = {0.1f, 0.6f, 0.1f, 1};
  tw.Make("sun")->AddComponent<Light>()->direction = {0, -0.2f, -1};  // behind the camera
  CameraView cam;
  cam.fieldOfView = 90;
  cam.rotation = Quaternion::Euler(-44, 0, 0);  // looking up: the top of the view is near the zenith
  FrameImage up = RenderOnce(tw.world(), cam);
  ExpectColour(up.Pixel(kW / 2, 1), rs->skyColor, 0.12f, "zenith at the top");
  EXPECT_GT(up.Pixel(kW / 2, kH - 2).r, up.Pixel(kW / 2, 1).r + 0.4f) << "warmer towards the horizon";
  cam.rotation = Quaternion::Euler(60, 0, 0);  // looking down: no floor, the ground colour
  FrameImage down = RenderOnce(tw.world(), cam);
  ExpectColour(down.Pixel(kW / 2, kH / 2), rs->groundColor, 0.05f, "ground below the horizon");
}

// Faces turned away are culled: from inside a closed box only the sky shows; from outside, the box.
TEST_F(WindowFrame, BackFacesAreCulledFrontFacesDrawn) {
  TestWorld tw;
  RenderSettings* rs = tw.Make("look")->AddComponent<RenderSettings>();
  rs->skyColor = rs->horizonColor = rs->groundColor = {0, 0, 1, 1};
  rs->fog = false;
  for (PrimitiveType shape :
       {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
    GameObject* go = tw.Make("shape");
    go->transform()->SetLocalScale({3, 3, 3});
    go->AddComponent<MeshRenderer>(shape, Color{1, 0, 0, 1}, "Unlit");
    CameraView cam;
    FrameImage inside = RenderOnce(tw.world(), cam);
    EXPECT_LT(inside.Pixel(kW / 2, kH / 2).r, 0.1f) << static_cast<int>(shape) << ": inside faces are culled";
    cam.position = {0, 0, -8};
    FrameImage outside = RenderOnce(tw.world(), cam);
    EXPECT_GT(outside.Pixel(kW / 2, kH / 2).r, 0.9f) << static_cast<int>(shape) << ": the outside is drawn";
    go->transform()->SetLocalScale({-3, 3, 3});  // mirrored: still drawn from outside
    EXPECT_GT(RenderOnce(tw.world(), cam).Pixel(kW / 2, kH / 2).r, 0.9f) << static_cast<int>(shape) << " mirrored";
    Destroy(go);
    tw.StepFrames(1);
  }
}

TEST_F(WindowFrame, FogPullsDistantSurfacesTowardsTheFogColour) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  auto* box = GameObject::Find("box");
  RenderSettings* rs = GameObject::Find("look")->GetComponent<RenderSettings>();
  rs->fogColor = {0, 1, 0, 1};
  rs->fogDensity = 0.2f;
  Color nearC = RenderOnce(tw.world(), cam).Pixel(kW / 2, kH / 2);
  box->transform()->SetPosition({0, 1.5f, 20});
  box->transform()->SetLocalScale({6, 6, 6});
  Color farC = RenderOnce(tw.world(), cam).Pixel(kW / 2, kH / 2);
  EXPECT_GT(farC.g, nearC.g + 0.3f);
  EXPECT_LT(farC.r, nearC.r);
}

TEST_F(WindowFrame, InterfaceOverlayDrawsOnTopWithTheCjkFont) {
  ASSERT_TRUE(renderer_->ui().ready());
  EXPECT_TRUE(renderer_->ui().cjkFontLoaded());
  // Only the texts' glyphs are baked: the atlas stays small.
  EXPECT_LE(renderer_->ui().atlasWidth() * renderer_->ui().atlasHeight(), 1024 * 1024);
  ImFont* font = renderer_->ui().font();
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->FindGlyphNoFallback(0x5269), nullptr);  // 剩
  EXPECT_EQ(font->FindGlyphNoFallback(0x6211), nullptr);  // 我: not in any text

  TestWorld tw;
  CameraView cam = BuildScene(tw);
  renderer_->SetOverlay([font](ImDrawList& dl) {
    dl.AddRectFilled({10, 10}, {60, 40}, IM_COL32(255, 255, 0, 255));
    dl.AddText(font, 40, {20, 150}, IM_COL32(255, 255, 255, 255), kTimeLeft);
  });
  FrameImage img = RenderOnce(tw.world(), cam);
  ExpectColour(img.Pixel(30, 25), {1, 1, 0, 1}, 0.01f, "panel");
  int white = 0;
  for (int y = 150; y < 195; ++y)
    for (int x = 20; x < 230; ++x) {
      Color c = img.Pixel(x, y);
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    }
  EXPECT_GT(white, 100) << "the Chinese text left no glyph pixels";
  WritePng(img, ::testing::TempDir() + "render_gl_overlay.png");
}

TEST_F(WindowFrame, ResizingChangesTheFrameSize) {
  renderer_->window().SetSize(200, 150);
  renderer_->PollInput();
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  FrameImage img = RenderOnce(tw.world(), cam);
  EXPECT_EQ(img.width, 200);
  EXPECT_EQ(img.height, 150);
  EXPECT_GT(img.Pixel(100, 75).r, 0.5f);
  renderer_->window().SetSize(kW, kH);
  renderer_->PollInput();
}

TEST(Png, EncodesAndRefusesBadTargetsWithoutTouchingOldFiles) {
  TestWorld tw;
  FrameImage img;
  img.width = 2;
  img.height = 1;
  img.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  std::vector<uint8_t> png = EncodePng(img);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_TRUE(EncodePng(FrameImage{}).empty());

  std::string dir = ::testing::TempDir() + "png_case";
  std::filesystem::create_directories(dir);
  std::string path = dir + "/shot.png";
  ASSERT_TRUE(WritePng(img, path));
  auto size = std::filesystem::file_size(path);
  EXPECT_FALSE(WritePng(FrameImage{}, path));
  EXPECT_EQ(std::filesystem::file_size(path), size) << "an empty frame must not replace a good picture";
  EXPECT_FALSE(WritePng(img, dir + "/missing/shot.png"));
  EXPECT_TRUE(tw.Logged("Screenshot not written: cannot write " + dir + "/missing/shot.png"));
}

TEST_F(WindowFrame, FacesTurnedFromTheLightAreDarker) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  GameObject::Find("box")->transform()->SetEulerAngles({0, 45, 0});
  GameObject::Find("sun")->GetComponent<Light>()->direction = {1, -0.5f, 0.2f};  // from the left
  FrameImage img = RenderOnce(tw.world(), cam);
  Color left = img.Pixel(kW / 2 - 15, kH / 2);
  Color right = img.Pixel(kW / 2 + 15, kH / 2);
  EXPECT_GT(left.r, right.r + 0.2f) << "the face towards the light is brighter";
  EXPECT_GT(right.r, 0.1f) << "ambient keeps the shaded face visible";
  WritePng(img, ::testing::TempDir() + "render_gl_lit.png");
}

// Point lights are drawn by their own program, and only for lights whose reach is in view: a light
// standing outside the view still lights the floor it reaches inside it.
TEST_F(WindowFrame, APointLightLightsWhatItReachesInViewEvenFromOutsideIt) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  const float aspect = static_cast<float>(kW) / kH;
  const Vector3 lit{-2.0f, 0, 3};  // floor near the left edge of the view
  const Vector3 v = cam.WorldToViewportPoint(lit, aspect);
  ASSERT_GT(v.x, 0.02f);
  const int px = static_cast<int>(v.x * kW), py = static_cast<int>((1 - v.y) * kH);
  const Color before = RenderOnce(tw.world(), cam).Pixel(px, py);

  GameObject* lamp = tw.Make("lamp");
  lamp->transform()->SetPosition({-4.5f, 2, 3});
  ASSERT_LT(cam.WorldToViewportPoint(lamp->transform()->position(), aspect).x, 0) << "the lamp is out of view";
  auto* light = lamp->AddComponent<PointLight>();
  light->color = {1, 0.2f, 0.2f, 1};
  light->intensity = 3;
  light->range = 8;
  const Color outside = RenderOnce(tw.world(), cam).Pixel(px, py);
  EXPECT_GT(outside.r, before.r + 0.1f) << "the floor it reaches is lit";

  lamp->transform()->SetPosition({0, 2, -12});  // behind the camera: reaches nothing seen
  const Color behind = RenderOnce(tw.world(), cam).Pixel(px, py);
  ExpectColour(behind, before, 0.01f, "a light behind the camera");
}

TEST_F(WindowFrame, DrawsTheWidgetTreeOverTheScene) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  GameObject* canvas = tw.Make("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto widget = [&](const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};  // from the top-left corner
    rt->pivot = {0, 1};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  };
  GameObject* panel = widget("panel", canvas->transform(), {10, -10}, {120, 60});
  panel->AddComponent<bb::Image>()->color = {0, 0, 0, 0.8f};
  GameObject* label = widget("timeText", panel->transform(), {0, 0}, {120, 60});
  Text* t = label->AddComponent<Text>();
  t->text = kTimeLeft;
  t->fontSize = 20;
  GameObject* btnGo = widget("okBtn", canvas->transform(), {200, -10}, {100, 40});
  btnGo->AddComponent<bb::Image>()->color = {0.2f, 0.8f, 0.2f, 1};
  Button* btn = btnGo->AddComponent<Button>();
  btn->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  tw.StepFrames(1);

  FrameImage img = RenderOnce(tw.world(), cam);
  Color panelPx = img.Pixel(14, 14);
  EXPECT_LT(panelPx.b, 0.3f) << "the dark panel covers the sky";
  int textPx = 0;
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 130; ++x)
      if (img.Pixel(x, y).r > 0.8f) ++textPx;
  EXPECT_GT(textPx, 40) << "the label's glyphs are drawn on the panel";
  ExpectColour(img.Pixel(250, 30), {0.2f, 0.8f, 0.2f, 1}, 0.02f, "button");
  WritePng(img, ::testing::TempDir() + "render_gl_widgets.png");

  // A real press through the window: the button shows its pressed tint, then clicks on release.
  int clicks = 0;
  btn->onClick.AddListener([&clicks] { ++clicks; });
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
  mouse(SDL_MOUSEBUTTONDOWN, 250, 30);
  renderer_->PollInput(&tw.world());
  ExpectColour(RenderOnce(tw.world(), cam).Pixel(250, 30), {0.1f, 0.4f, 0.1f, 1}, 0.02f, "pressed button");
  EXPECT_EQ(clicks, 0);
  mouse(SDL_MOUSEBUTTONUP, 250, 30);
  renderer_->PollInput(&tw.world());
  EXPECT_EQ(clicks, 1);
  mouse(SDL_MOUSEBUTTONDOWN, 20, 200);  // on the scene, away from every widget
  mouse(SDL_MOUSEBUTTONUP, 20, 200);
  renderer_->PollInput(&tw.world());
  EXPECT_EQ(clicks, 1);
}

// A centred caption that wraps keeps every line centred (not one left-aligned block).
TEST_F(WindowFrame, WrappedCentredTextCentresEachLine) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  GameObject* canvas = tw.Make("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("tips", canvas->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->anchoredPosition = {0, -20};
  rt->sizeDelta = {kW, 80};
  go->AddComponent<bb::Image>()->color = {0, 0, 0, 1};
  Text* t = go->AddComponent<Text>();
  t->text = "Pause Pause Pause Pause\nPause";  // wraps once, then a short last line
  t->fontSize = 30;
  t->alignment = TextAnchor::MiddleCenter;
  tw.StepFrames(1);
  FrameImage img = RenderOnce(tw.world(), cam);

  // Ink extent of each text row band.
  struct Band {
    int minX = kW, maxX = -1, rows = 0;
  };
  std::vector<Band> bands;
  bool inBand = false;
  for (int y = 20; y < 100; ++y) {
    int lo = kW, hi = -1;
    for (int x = 0; x < kW; ++x)
      if (img.Pixel(x, y).r > 0.6f) lo = std::min(lo, x), hi = std::max(hi, x);
    if (hi < 0) {
      inBand = false;
      continue;
    }
    if (!inBand) bands.push_back({});
    inBand = true;
    bands.back().minX = std::min(bands.back().minX, lo);
    bands.back().maxX = std::max(bands.back().maxX, hi);
    ++bands.back().rows;
  }
  WritePng(img, ::testing::TempDir() + "render_gl_wrap.png");
  ASSERT_GE(bands.size(), 2u) << "the text should take at least two lines";
  for (const Band& b : bands) EXPECT_NEAR((b.minX + b.maxX) / 2.0f, kW / 2.0f, 6.0f) << "a line off centre";
  EXPECT_GT(bands.front().minX + 20, 0);
  EXPECT_GT(bands.back().minX, bands.front().minX + 20) << "the short last line starts further right";
}

// A widget's 3-D picture shows over the widget's own opaque backdrop and through the world's walls,
// and a later canvas still covers it.
TEST_F(WindowFrame, MeshesOfAWidgetDrawOverItAndUnderLaterCanvases) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  auto canvasWith = [&](const char* name, int order, Vector2 anchorMin, Color color) {
    GameObject* canvas = tw.Make(name);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = order;
    GameObject* go = GameObject::Create(std::string(name) + "Panel", canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->Stretch();
    rt->anchorMin = anchorMin;
    go->AddComponent<bb::Image>()->color = color;
    return go;
  };
  GameObject* panel = canvasWith("back", 0, {0, 0}, {0, 0, 0, 1});
  canvasWith("front", 1, {0.5f, 0}, {1, 1, 1, 1});  // the right half
  // Wider than the red box and around it: in the world it would be inside the box's walls.
  GameObject* gun = tw.Make("gun");
  gun->transform()->SetPosition({0, 1.5f, 6});
  gun->transform()->SetLocalScale({3, 1, 3});
  gun->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.1f, 0.9f, 0.1f, 1})->overWidget = panel;
  tw.StepFrames(1);

  FrameImage img = RenderOnce(tw.world(), cam);
  ExpectColour(img.Pixel(10, kH / 2), {0, 0, 0, 1}, 0.02f, "the panel's backdrop");
  Color over = img.Pixel(kW / 2 - 25, kH / 2);
  EXPECT_GT(over.g, 0.5f) << "the picture over its panel";
  EXPECT_LT(over.r, 0.3f);
  ExpectColour(img.Pixel(kW / 2 + 25, kH / 2), {1, 1, 1, 1}, 0.02f, "the later canvas on top");
  WritePng(img, ::testing::TempDir() + "render_gl_over_widget.png");

  panel->SetActive(false);
  GameObject::Find("front")->SetActive(false);
  tw.StepFrames(1);
  Color world = RenderOnce(tw.world(), cam).Pixel(kW / 2 - 25, kH / 2);
  EXPECT_GT(world.r, 0.5f) << "with its panel hidden the picture is gone and the red box shows";
}

// Every script the game's languages use has a real glyph behind it, from whichever font carries it.
TEST_F(WindowFrame, EachScriptFindsAFontWithItsGlyphs) {
  struct Case {
    const char* script;
    const char* text;
    ImWchar probe;
  };
  const Case cases[] = {
      {"Chinese", "剩余", 0x4F59},
      {"Arabic", "مرحبا", 0x0645},
      {"Thai", "สวัสดี", 0x0E2A},
      {"Uzbek modifier", "oʻzbek", 0x02BB},
  };
  for (const Case& c : cases) {
    renderer_->ui().EnsureGlyphs({c.text});
    EXPECT_NE(renderer_->ui().font()->FindGlyphNoFallback(c.probe), nullptr) << c.script;
  }
}

// A text no list named (built at run time) still gets its glyphs: drawn into the label atlas before
// the frame it shows in.
TEST_F(WindowFrame, TextsWithCharactersOutsideTheAtlasAreBakedWhenShown) {
  const char* advice = "健康生活";
  const size_t before = renderer_->text().atlas().glyphCount();
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  GameObject* canvas = tw.Make("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("advice", canvas->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->Stretch();
  go->AddComponent<bb::Image>()->color = {0, 0, 0, 1};
  Text* t = go->AddComponent<Text>();
  t->text = advice;
  t->fontSize = 40;
  tw.StepFrames(1);
  FrameImage img = RenderOnce(tw.world(), cam);
  EXPECT_GE(renderer_->text().atlas().glyphCount(), before + 4);
  // Real glyphs are dense strokes; the fallback "?" of four characters leaves far fewer white pixels.
  int white = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) white += img.Pixel(x, y).r > 0.8f;
  EXPECT_GT(white, 400);
  WritePng(img, ::testing::TempDir() + "render_gl_runtime_glyphs.png");
}

// A left-aligned label whose text reads right to left starts at the label's right edge; the same
// label with Latin text starts at the left.
TEST_F(WindowFrame, RightToLeftTextSitsAtTheRightOfALeftAlignedLabel) {
  auto inkExtent = [&](const char* text) {
    TestWorld tw;
    CameraView cam = BuildScene(tw);
    GameObject* canvas = tw.Make("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("label", canvas->transform());
    go->AddComponent<RectTransform>()->Stretch();
    go->AddComponent<bb::Image>()->color = {0, 0, 0, 1};
    Text* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = 30;
    t->alignment = TextAnchor::MiddleLeft;
    tw.StepFrames(1);
    FrameImage img = RenderOnce(tw.world(), cam);
    int lo = kW, hi = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (img.Pixel(x, y).r > 0.6f) lo = std::min(lo, x), hi = std::max(hi, x);
    return std::pair<int, int>(lo, hi);
  };
  const auto arabic = inkExtent("مرحبا 12");
  EXPECT_GT(arabic.second, kW - 8) << "the Arabic line ends at the right edge";
  EXPECT_GT(arabic.first, kW / 2);
  const auto latin = inkExtent("Hello 12");
  EXPECT_LT(latin.first, 8);
  EXPECT_LT(latin.second, kW / 2);
}

TEST_F(WindowFrame, AMeshMadeInCodeDrawsInPlaceOfThePrimitiveWithItsVertexColours) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  MeshData data;
  AppendMesh(data, BuildBevelBox({1, 1, 1}, 0.1f), Vector3{}, Quaternion::identity(), Vector3::one(),
             {0.1f, 1, 0.1f, 1});
  MeshHandle mesh = MakeMesh(std::move(data), "green block");
  auto* r = GameObject::Find("box")->GetComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = {1, 1, 1, 1};
  Color c = RenderOnce(tw.world(), cam).Pixel(kW / 2, kH / 2);
  EXPECT_GT(c.g, 0.5f) << "the mesh's own paint shows";
  EXPECT_LT(c.r, 0.3f);

  // A second renderer sharing the handle; then every handle dropped: nothing is left to draw.
  GameObject* twin = tw.Make("twin");
  twin->transform()->SetPosition({-3, 1.5f, 6});
  twin->AddComponent<MeshRenderer>(mesh);
  RenderOnce(tw.world(), cam);
  r->mesh.reset();
  twin->GetComponent<MeshRenderer>()->mesh.reset();
  mesh.reset();
  Color back = RenderOnce(tw.world(), cam).Pixel(kW / 2, kH / 2);
  EXPECT_GT(back.r, 0.5f) << "the primitive again";
}

// The view draws the version the distance calls for; the shadow map draws the model's stand-in.
TEST_F(WindowFrame, TheShadowMapDrawsAModelsStandInAndTheViewItsVersionForTheDistance) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  for (const char* name : {"floor", "box"}) GameObject::Find(name)->GetComponent<MeshRenderer>()->castShadows = false;
  const MeshHandle standIn = MakeMesh(BuildEllipsoid({0.5f, 0.5f, 0.5f}, 4, 3), "stand-in");
  const MeshHandle middle = MakeMesh(BuildEllipsoid({0.5f, 0.5f, 0.5f}, 10, 6), "middle");
  const MeshHandle full = MakeMesh(BuildEllipsoid({0.5f, 0.5f, 0.5f}, 24, 16), "full", {{{middle, 8}}, standIn});
  GameObject* ball = tw.Make("ball");
  ball->transform()->SetPosition({1.5f, 1.5f, 4});
  ball->AddComponent<MeshRenderer>(full);
  const auto floorAndBox = static_cast<long>(BuildPrimitiveMesh(PrimitiveType::Plane).indices.size() +
                                             BuildPrimitiveMesh(PrimitiveType::Box).indices.size()) /
                           3;
  struct Case {
    float z;
    const MeshHandle& drawn;
  } cases[] = {{4, full}, {12, middle}};
  for (const Case& c : cases) {
    ball->transform()->SetPosition({1.5f, 1.5f, c.z});
    RenderOnce(tw.world(), cam);
    const ScenePass::FrameCounts& n = renderer_->scene().counts();
    EXPECT_EQ(n.shadow.triangles, standIn->triangleCount()) << c.z << " m";
    EXPECT_EQ(n.opaque.triangles - floorAndBox, c.drawn->triangleCount()) << c.z << " m";
  }
}

// A frame sprite on a sliced image: its corners keep their size in pixels however large the widget,
// so a round corner stays a small round corner instead of stretching over the widget.
TEST_F(WindowFrame, ASlicedFrameKeepsItsCornersAtTheirOwnSize) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  // White, with an 8-pixel clear square in each corner of the 64-pixel picture.
  auto frame = std::make_shared<Texture>(64, 64, 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &frame->pixels[static_cast<size_t>(y * 64 + x) * 4];
      const bool corner = (x < 8 || x >= 56) && (y < 8 || y >= 56);
      p[0] = p[1] = p[2] = 255;
      p[3] = corner ? 0 : 255;
    }
  SpriteLibrary::Register("testFrame", frame, 16);
  GameObject* canvas = tw.Make("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("card", canvas->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->anchoredPosition = {20, -20};
  rt->sizeDelta = {240, 160};
  auto* image = go->AddComponent<bb::Image>();
  image->sprite = "testFrame";
  image->type = ImageType::Sliced;
  tw.StepFrames(1);

  FrameImage img = RenderOnce(tw.world(), cam);
  const Color white{1, 1, 1, 1};
  // Corners: clear within 8 pixels of each corner, filled just beyond.
  for (auto [cx, cy, dx, dy] :
       {std::array<int, 4>{20, 20, 1, 1}, {259, 20, -1, 1}, {20, 179, 1, -1}, {259, 179, -1, -1}}) {
    EXPECT_LT(img.Pixel(cx + dx * 4, cy + dy * 4).r, 0.6f) << "corner at " << cx << "," << cy << " is clear";
    ExpectColour(img.Pixel(cx + dx * 12, cy + dy * 12), white, 0.02f, "just inside a corner");
  }
  ExpectColour(img.Pixel(140, 100), white, 0.02f, "the middle");
  ExpectColour(img.Pixel(140, 22), white, 0.02f, "the top edge between the corners");
  SpriteLibrary::Clear();
}

// A textured round side reads its own coordinates and tangents from the mesh: across a tiled
// cylinder the grout shows as repeated dark lines, and no pixel goes black (a tangent that did not
// reach the shader normalises to nothing).
TEST_F(WindowFrame, ARoundSideShowsItsTextureAllAcross) {
  TestWorld tw;
  CameraView cam = BuildScene(tw);
  MaterialParams tiles;
  tiles.pattern = SurfacePattern::Tiles;
  tiles.baseColor = {0.9f, 0.9f, 0.9f, 1};
  tiles.accentColor = {0.1f, 0.1f, 0.1f, 1};
  tiles.tiling = 1.0f;  // four tiles a metre
  RegisterMaterial("Test.RoundTiles", tiles);
  GameObject* box = GameObject::Find("box");
  box->transform()->SetLocalScale({3, 1, 3});
  auto* r = box->GetComponent<MeshRenderer>();
  r->primitive = PrimitiveType::Cylinder;
  r->color = Color::white();
  r->material = "Test.RoundTiles";
  FrameImage img = RenderOnce(tw.world(), cam);
  auto light = [&](int x) {
    Color c = img.Pixel(x, kH / 2);
    return (c.r + c.g + c.b) / 3;
  };
  int lines = 0, dark = 0;
  for (int x = kW / 2 - 80; x <= kW / 2 + 80; ++x) {
    float around = 0;
    for (int d = -5; d <= 5; ++d) around = std::max(around, light(x + d));
    const bool grout = light(x) < 0.7f * around;
    if (grout && dark == 0) ++lines;
    dark = grout ? dark + 1 : 0;
    EXPECT_GT(light(x), 0.02f) << "black at x " << x;
  }
  EXPECT_GE(lines, 6) << "grout lines across the middle of the cylinder";
  EXPECT_TRUE(WritePng(img, ::testing::TempDir() + "render_gl_round_tiles.png"));
}
