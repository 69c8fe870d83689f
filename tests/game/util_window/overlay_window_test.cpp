// The frame-rate labels and the gizmo markers as the window draws them.
#include <gtest/gtest.h>

#include "game/util/my_gizmo.h"
#include "game/util/show_fps.h"
#include "platform/engine/render/gl/frame_overlays.h"
#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/render/immediate_gui.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/screen.h"
#include "support/hidden_window.h"
#include "support/test_world.h"

using namespace bb;

namespace {

constexpr int kW = 480, kH = 320;

// One hidden renderer serves the whole suite, while each test gets its own world. If no renderer
// could be opened, the reason is left in skip_ and SetUp skips the test with it.
class OverlayWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { renderer_ = bbtest::OpenHiddenRenderer(kW, kH, {kImmediateGuiGlyphs}, skip_); }
  static void TearDownTestSuite() { bbtest::CloseHiddenRenderer(renderer_); }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << skip_;
    renderer_->SetOverlay([this](ImDrawList& dl) {
      DrawImmediateGui(dl, tw.world(), renderer_->width(), renderer_->height(), renderer_->ui().font());
    });
  }
  void TearDown() override {
    // The overlay callback holds this fixture's address and the renderer outlives the fixture, so
    // it must be taken off here. TearDown also runs after a skip, hence the null check.
    if (renderer_) renderer_->SetOverlay(nullptr);
    Screen::Reset();
  }
  // Pixels in [x0, x1) x [y0, y1) (top-left origin) that `match`.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F match) {
    renderer_->Render(tw.world());
    // The picture is read before Present, because a back buffer's content is no longer defined
    // once it has been swapped.
    FrameImage f = renderer_->Capture();
    renderer_->Present();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += match(f.Pixel(x, y)) ? 1 : 0;
    return n;
  }

  static inline Renderer* renderer_ = nullptr;
  static inline std::string skip_;
  TestWorld tw;
};

// Green needs red below 0.3 and Yellowish needs it above 0.7, so no pixel counts as both and
// blended edge pixels between the limits count as neither.
bool Green(Color c) { return c.g > 0.7f && c.r < 0.3f && c.b < 0.3f; }
bool Yellowish(Color c) { return c.r > 0.7f && c.g > 0.7f && c.b < 0.3f; }

TEST_F(OverlayWindowTest, FrameRateLabelsAreDrawnGreenAtTheTopLeft) {
  tw.Make("fps")->AddComponent<ShowFPS>();
  tw.StepSeconds(0.6f);
  // The labels are searched for in the top 190 rows. The check for emptiness starts at row 200 and
  // spans the full width, so ten rows between the two areas go unchecked.
  EXPECT_GT(Count(0, 0, 300, 190, Green), 300) << "three lines of large green text";
  EXPECT_EQ(Count(0, 200, kW, kH, Green), 0) << "nothing below them";
}

TEST_F(OverlayWindowTest, GizmosShowOnlyWhileTheOverlayIsOn) {
  GameObject* cam = tw.Make("camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  GameObject* marker = tw.Make("crateNode");
  // The marker sits 5 units along z from a camera left at its default place, so its box is in view
  // in both counts and only the toggle differs.
  marker->transform()->SetPosition({0, 0, 5});
  marker->AddComponent<MyGizmo>();  // a yellow 1 m box by default
  tw.StepFrames(1);
  EXPECT_EQ(Count(0, 0, kW, kH, Yellowish), 0) << "off until toggled";
  ImmediateGui::Get().showGizmos = true;
  tw.StepFrames(1);
  EXPECT_GT(Count(0, 0, kW, kH, Yellowish), 100) << "the box's edges";
}

}  // namespace
