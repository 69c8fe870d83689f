#include <gtest/gtest.h>

#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/render.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "support/hidden_window.h"
#include "support/test_world.h"

using namespace bb;

namespace {

constexpr int kW = 320, kH = 240;

Color Notice() { return {0.05f, 0.06f, 0.09f, 1}; }

// A lit red box ahead under a blue sky, and over it a full-window opaque notice with a white
// label; a green badge drawn before the notice (so under it).
CameraView BuildCoveredScene(TestWorld& tw, GameObject*& notice) {
  GameObject* box = tw.Make("box");
  box->transform()->SetPosition({0, 1.5f, 6});
  box->transform()->SetLocalScale({2, 2, 2});
  box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.9f, 0.1f, 0.1f, 1});
  tw.Make("sun")->AddComponent<Light>()->direction = {0.2f, -0.6f, 1.0f};
  RenderSettings* rs = tw.Make("look")->AddComponent<RenderSettings>();
  rs->skyColor = rs->horizonColor = {0.30f, 0.55f, 0.90f, 1};
  GameObject* canvas = tw.Make("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* badge = GameObject::Create("badge", canvas->transform());
  auto* badgeRect = badge->AddComponent<RectTransform>();
  badgeRect->sizeDelta = {60, 60};
  badgeRect->anchoredPosition = {-100, 80};  // centred 60 px from the left, 40 px from the top
  badge->AddComponent<bb::Image>()->color = {0.1f, 0.9f, 0.1f, 1};
  notice = GameObject::Create("notice", canvas->transform());
  notice->AddComponent<RectTransform>()->Stretch();
  notice->AddComponent<bb::Image>()->color = Notice();
  GameObject* label = GameObject::Create("label", notice->transform());
  label->AddComponent<RectTransform>()->sizeDelta = {300, 60};
  Text* t = label->AddComponent<Text>();
  t->text = "Pause";
  t->fontSize = 30;
  tw.StepFrames(1);
  CameraView cam;
  cam.position = {0, 1.5f, 0};
  cam.fieldOfView = 60;
  return cam;
}

}  // namespace

// Under a full-window opaque notice the 3-D view is not drawn (the first frame of a start), the
// window shows the notice's exact colour with its label on top, and the view is drawn once behind
// it on the next frame so its shaders are ready when the notice goes.
TEST(ScreenCover, TheViewUnderAFullWindowNoticeIsSkippedAndDrawnOnceBehindIt) {
  std::string skip;
  Renderer* renderer = bbtest::OpenHiddenRenderer(kW, kH, {"Pause"}, skip);
  if (!renderer) GTEST_SKIP() << skip;
  QualitySettings::SetLevel(QualitySettings::Level::Low);  // the scaled view: its resolve is skipped too
  TestWorld tw;
  GameObject* notice = nullptr;
  const CameraView cam = BuildCoveredScene(tw, notice);
  auto frame = [&] {
    renderer->Render(tw.world(), cam);
    FrameImage img = renderer->Capture();
    renderer->Present();
    return img;
  };
  const Color n = Notice();
  // Outside the label's box every pixel is the notice's colour, to the byte.
  auto expectNotice = [&](const FrameImage& img, const char* when) {
    SCOPED_TRACE(when);
    int label = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Color c = img.Pixel(x, y);
        if (x >= 8 && x < kW - 8 && y >= kH / 2 - 32 && y < kH / 2 + 32) {
          label += c.r > 0.5f;
          continue;
        }
        ASSERT_NEAR(c.r, n.r, 0.5f / 255) << x << "," << y;
        ASSERT_NEAR(c.g, n.g, 0.5f / 255) << x << "," << y;
        ASSERT_NEAR(c.b, n.b, 0.5f / 255) << x << "," << y;
      }
    EXPECT_GT(label, 40) << "the label is drawn on the notice";
  };

  const FrameImage first = frame();
  expectNotice(first, "first frame");
  EXPECT_EQ(renderer->scene().counts().opaque.draws, 0) << "no view drawn under the notice";
  const FrameImage second = frame();
  expectNotice(second, "second frame");
  EXPECT_GT(renderer->scene().counts().opaque.draws, 0) << "drawn once behind the notice";
  frame();
  EXPECT_EQ(renderer->scene().counts().opaque.draws, 0) << "and not again while it stays";

  notice->SetActive(false);
  tw.StepFrames(1);
  const FrameImage open = frame();
  const Color mid = open.Pixel(kW / 2, kH / 2);
  EXPECT_GT(mid.r, 0.3f) << "the box shows once the notice goes";
  EXPECT_LT(mid.g, 0.2f);
  const Color badge = open.Pixel(60, 40);
  EXPECT_GT(badge.g, 0.6f) << "and the badge that was under it";
  QualitySettings::ClearChoice();
  bbtest::CloseHiddenRenderer(renderer);
}
