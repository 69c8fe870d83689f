// The screenshot through the real renderer: the watermark is in the written
// picture but never on screen, and objects hidden for the capture are back in
// the next frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/publisher/nuvo.h"
#include "game/publisher/tovo_social_share.h"
#include "platform/engine/app/screen_capture.h"
#include "platform/engine/io/image.h"
#include "platform/engine/io/paths.h"
#include "platform/engine/render/gl/frame_overlays.h"
#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "platform/fps/gameplay.h"
#include "support/hidden_window.h"
#include "support/test_world.h"

using namespace bb;

namespace {

constexpr int kW = 216, kH = 468;  // a tall phone screen, scaled down

// The colour at (x, y) from the top left of an RGB or RGBA picture.
Color At(const Texture& t, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * t.width + x) * t.channels;
  return {t.pixels[i] / 255.0f, t.pixels[i + 1] / 255.0f, t.pixels[i + 2] / 255.0f, 1};
}

bool IsGreen(Color c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; }
bool IsRed(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }

class SocialShareWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { renderer_ = bbtest::OpenHiddenRenderer(kW, kH, {}, skip_); }
  static void TearDownTestSuite() { bbtest::CloseHiddenRenderer(renderer_); }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skip_;
    dir_ = std::filesystem::temp_directory_path() / ("bb_share_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    Paths::SetDataDirOverride(dir_.string());
    ScreenCapture::SetHook(MakeCaptureHook(*renderer_, tw.world()));
  }
  void TearDown() override {
    ScreenCapture::SetHook(nullptr);
    Paths::SetDataDirOverride("");
    Screen::Reset();
    Gameplay::isPaused = false;
    std::filesystem::remove_all(dir_);
  }

  // A flat panel of `color` on the top or bottom half of the screen.
  GameObject* Half(GameObject* canvas, const char* name, bool top, Color color) {
    GameObject* go = GameObject::Create(name, canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = {0, top ? 0.5f : 0};
    rt->anchorMax = {1, top ? 1 : 0.5f};
    rt->sizeDelta = {0, 0};
    go->AddComponent<Image>()->color = color;
    return go;
  }
  // The frame the window would show now.
  Texture Shown() {
    renderer_->Render(tw.world());
    FrameImage f = renderer_->Capture();
    renderer_->Present();
    Texture t(f.width, f.height, 4);
    t.pixels = f.rgba;
    return t;
  }

  static inline Renderer* renderer_ = nullptr;
  static inline std::string skip_;
  std::filesystem::path dir_;
  TestWorld tw;
};

TEST_F(SocialShareWindowTest, WatermarkOnlyInThePictureHiddenObjectsBackNextFrame) {
  Tovo_SocialShare* share = nullptr;
  GameObject *watermark = nullptr, *pauseBtn = nullptr;
  {
    BuildScope scope;
    tw.Make("services")->AddComponent<Nuvo>();
    GameObject* canvas = tw.Make("canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>()->referenceResolution = {kW, kH};
    watermark = Half(canvas, "watermark", true, Color::green());
    pauseBtn = Half(canvas, "pauseBtn", false, Color::red());
    share = tw.Make("socialShare")->AddComponent<Tovo_SocialShare>();
    share->shareWatermark = {watermark};
    share->hideObjectsWhileScreenshot = {pauseBtn};
  }
  tw.StepFrames(1);
  Texture before = Shown();
  EXPECT_FALSE(IsGreen(At(before, kW / 2, kH / 4))) << "no watermark on screen";
  EXPECT_TRUE(IsRed(At(before, kW / 2, kH * 3 / 4)));

  share->TakeScreenshot();
  tw.StepFrames(1);  // the capture is read at the end of this frame
  Texture next = Shown();
  EXPECT_FALSE(IsGreen(At(next, kW / 2, kH / 4))) << "the watermark is gone before the next frame is shown";
  EXPECT_TRUE(IsRed(At(next, kW / 2, kH * 3 / 4))) << "the hidden button is back";

  share->ShareScreenshotAndText();
  auto png = ImageCodec::ReadFile(share->ScreenshotFile());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, kW);
  EXPECT_EQ(png->height, kH);
  EXPECT_EQ(png->channels, 3) << "no alpha channel";
  EXPECT_TRUE(IsGreen(At(*png, kW / 2, kH / 4))) << "the watermark is in the picture";
  EXPECT_FALSE(IsRed(At(*png, kW / 2, kH * 3 / 4))) << "the hidden button is not";
}

}  // namespace
