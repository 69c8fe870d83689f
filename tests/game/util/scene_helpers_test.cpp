/*
 * Steps small worlds frame by frame to check the helpers a scene is dressed with: screen size
 * requests, background fitting, objects that outlive scenes, delayed destruction, panel swaps, a
 * turning gradient, the frame rate labels and gizmos. Where a component needs its fields before it
 * wakes, it is built inside a BuildScope and wakes when the scope ends. The world is then stepped
 * so that its start and update code runs, and the result is read from the objects, Screen or
 * ImmediateGui.
 */
#include <gtest/gtest.h>

#include "game/util/bg_resize.h"
#include "game/util/gradient_ani.h"
#include "game/util/my_gizmo.h"
#include "game/util/set_screen.h"
#include "game/util/show_fps.h"
#include "game/util/tovo_delay_destroy.h"
#include "game/util/tovo_dont_destroy.h"
#include "game/util/tovo_ui_display.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/fps/gameplay.h"
#include "support/test_world.h"

using namespace bb;

namespace {

class SceneHelpersTest : public ::testing::Test {
 protected:
  // Screen and the pause flag are static, so a size or a pause left by one test would carry over
  // into the next.
  void TearDown() override {
    Screen::Reset();
    Gameplay::isPaused = false;
  }
  TestWorld tw;
};

struct ScreenCase {
  int w, h;
  std::vector<std::pair<int, int>> requests;  // after start, then after each return from the background
};

TEST_F(SceneHelpersTest, SetScreenRequestsTheDesignSizeAlternatingTheWidth) {
  // At 640 high, 2340x1080 is 2340 * 640 / 1080 = 1386.67 wide and 1280x720 is 1137.78. The first
  // is requested as 1387 and then 1386, the second as 1136 and then 1137, so two requests in a row
  // differ by one pixel in width.
  const ScreenCase cases[] = {
      {2340, 1080, {{1387, 640}, {1386, 640}, {1387, 640}}},
      {1280, 720, {{1136, 640}, {1137, 640}}},
      {800, 600, {{800, 600}, {800, 600}}},  // 960 wide is not smaller: left alone
  };
  for (const ScreenCase& c : cases) {
    TestWorld world;
    // The size has to stand before the component starts, as its first request is worked out from
    // it.
    Screen::SetSize(c.w, c.h);
    GameObject* panel = world.Make("Panel");
    SetScreen* s = nullptr;
    {
      BuildScope scope;
      s = world.Make("setScreen")->AddComponent<SetScreen>();
      s->Panel = panel;
    }
    world.StepFrames(1);
    EXPECT_FALSE(panel->activeSelf());
    for (size_t i = 0; i < c.requests.size(); ++i) {
      // Request 0 comes from the start itself; each later one needs a pause and a resume, which is
      // how a return from the background looks to the component.
      if (i > 0) {
        world.world().SetApplicationPaused(true);
        world.world().SetApplicationPaused(false);
      }
      EXPECT_EQ(Screen::width(), c.requests[i].first) << c.w << "x" << c.h << " call " << i;
      EXPECT_EQ(Screen::height(), c.requests[i].second) << c.w << "x" << c.h << " call " << i;
    }
    world.StepSeconds(0.55f);
    EXPECT_TRUE(panel->activeSelf()) << "shown half a second later";
    Screen::Reset();
  }
}

TEST_F(SceneHelpersTest, BGResizeCoversTheCanvas) {
  // The larger of the two scales wins, so that no edge stays bare. For 1024x512 on 1920x1080 they
  // are 1.875 and 2.109: the height decides, and the width becomes 1024 * 2.109 = 2160. For
  // 512x1024 they are 3.75 and 1.055, so the width decides and the height becomes 3840.
  EXPECT_EQ(CoverSize(1024, 512, 1920, 1080), (Vector2{2160, 1080}));
  EXPECT_EQ(CoverSize(512, 1024, 1920, 1080), (Vector2{1920, 3840}));
  EXPECT_EQ(CoverSize(1920, 1080, 1920, 1080), (Vector2{1920, 1080}));

  GameObject* canvasGo = tw.Make("canvas");
  auto* canvasRt = canvasGo->AddComponent<RectTransform>();
  canvasRt->sizeDelta = {1920, 1080};
  BGResize* bg = nullptr;
  {
    BuildScope scope;
    GameObject* go = tw.Make("bg", canvasGo->transform());
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>()->texture = std::make_shared<Texture>(1024, 512, 3);
    bg = go->AddComponent<BGResize>();
    bg->canvas = canvasRt;
  }
  tw.StepFrames(1);
  EXPECT_EQ(bg->GetComponent<RectTransform>()->sizeDelta, (Vector2{2160, 1080}));

  // A canvas that changes is fitted again only while the gizmo overlay draws.
  canvasRt->sizeDelta = {1024, 1024};
  tw.StepFrames(1);
  EXPECT_EQ(bg->GetComponent<RectTransform>()->sizeDelta, (Vector2{2160, 1080})) << "overlay off";
  Input::TapKey(ImmediateGui::Get().toggleKey);
  tw.StepFrames(1);
  // The canvas is now 1024x1024, so the scales are 1 and 2, and 2 gives 2048x1024.
  EXPECT_EQ(bg->GetComponent<RectTransform>()->sizeDelta, (Vector2{2048, 1024}));
  EXPECT_FLOAT_EQ(bg->canvasW, 1024);
}

TEST_F(SceneHelpersTest, DontDestroyKeepsOnlyTheFirstCopy) {
  GameObject* first = tw.Make("keeper");
  first->AddComponent<Tovo_DontDestroy>();
  // Handles, not pointers: the destroyed copy's memory is gone after the frame.
  Ref<GameObject> firstRef = first;
  Ref<GameObject> second = tw.Make("keeper");
  second->AddComponent<Tovo_DontDestroy>();
  // The second copy is destroyed with the frame, not inside AddComponent, so the handles are read
  // after a step.
  tw.StepFrames(1);
  EXPECT_TRUE(firstRef);
  EXPECT_FALSE(second);
  EXPECT_EQ(Tovo_DontDestroy::instance.get(), first->GetComponent<Tovo_DontDestroy>());

  SceneManager::Register("helpersEmpty", [] {});
  ASSERT_TRUE(tw.LoadScene("helpersEmpty"));
  EXPECT_TRUE(firstRef) << "survives scene loads";
}

// The delay lies between 1 and 2 seconds. The checks at 0.9 and 2.2 seconds stand outside that
// range, so they hold whichever delay was picked.
TEST_F(SceneHelpersTest, DelayDestroyDestroysOnlyWhenAskedWithinItsDelay) {
  for (bool destroy : {false, true}) {
    TestWorld world;
    Ref<GameObject> go;
    {
      BuildScope scope;
      go = world.Make("bones");
      auto* d = go->AddComponent<Tovo_DelayDestroy>();
      d->delayDestroy_b = destroy;
      d->MinDestroyDelay = 1;
      d->MaxDestroyDelay = 2;
    }
    world.StepSeconds(0.9f);
    EXPECT_TRUE(go);
    world.StepSeconds(1.3f);
    EXPECT_EQ(static_cast<bool>(go), !destroy) << "delayDestroy_b " << destroy;
  }
}

TEST_F(SceneHelpersTest, UIDisplaySwapsPanelsAndUnpauses) {
  GameObject* a = tw.Make("a");
  GameObject* b = tw.Make("b");
  b->SetActive(false);
  auto* ui = tw.Make("swap")->AddComponent<Tovo_UIDisplay>();
  ui->hide = {a};
  ui->show = {b};
  Gameplay::isPaused = true;
  ui->UIHideAndShow();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(Gameplay::isPaused);
}

TEST_F(SceneHelpersTest, GradientTurnsFiveDegreesAStepAndWraps) {
  GradientAni* ani = nullptr;
  UIGradient* g = nullptr;
  {
    BuildScope scope;
    GameObject* go = tw.Make("title");
    g = go->AddComponent<UIGradient>();
    g->rotation = 170;
    ani = go->AddComponent<GradientAni>();
  }
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(g->rotation, 175);
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(g->rotation, -180) << "180 wraps to -180";
  // Three more frames would turn it by 15 degrees to -165 if a disabled component still ran.
  ani->SetEnabled(false);
  tw.StepFrames(3);
  EXPECT_FLOAT_EQ(g->rotation, -180);
}

TEST_F(SceneHelpersTest, ShowFpsGivesItsFirstValueAfterHalfASecond) {
  Screen::SetSize(1080, 2340);
  auto* fps = tw.Make("fps")->AddComponent<ShowFPS>();
  tw.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(fps->currFPS, 0);
  tw.StepFrames(2);
  // One frame more or less within half a second changes the rate by 2, which is the tolerance
  // here.
  EXPECT_NEAR(fps->currFPS, 64, 2);
  const auto& labels = ImmediateGui::Get().labels();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].text.substr(0, 4), "FPS:");
  EXPECT_NE(labels[0].text.find('.'), std::string::npos);
  EXPECT_EQ(labels[1].text, "宽: 1080");
  EXPECT_EQ(labels[2].text, "高: 2340");
  for (const GuiLabel& l : labels) {
    EXPECT_EQ(l.color, Color::green());
    EXPECT_EQ(l.fontSize, 50);
  }
  // The labels belong to the frame that drew them: one frame without the component leaves the list
  // empty.
  fps->SetEnabled(false);
  tw.StepFrames(1);
  EXPECT_TRUE(ImmediateGui::Get().labels().empty());
}

TEST_F(SceneHelpersTest, GizmosDrawOnlyWhileTheOverlayIsOn) {
  GameObject* go = tw.Make("coverPoint");
  go->transform()->SetPosition({1, 2, 3});
  auto* g = go->AddComponent<MyGizmo>();
  // Adds the ray to the cube, hence two gizmos below. The object is not rotated, so its forward is
  // z and the ray's size is 3 along that axis.
  g->showForward = true;
  tw.StepFrames(1);
  EXPECT_TRUE(ImmediateGui::Get().gizmos().empty());
  Input::TapKey(ImmediateGui::Get().toggleKey);
  tw.StepFrames(1);
  const auto& gizmos = ImmediateGui::Get().gizmos();
  ASSERT_EQ(gizmos.size(), 2u);
  EXPECT_EQ(gizmos[0].kind, GizmoKind::Cube);
  EXPECT_EQ(gizmos[0].position, (Vector3{1, 2, 3}));
  EXPECT_EQ(gizmos[1].kind, GizmoKind::Ray);
  EXPECT_EQ(gizmos[1].size, (Vector3{0, 0, 3}));
}

}  // namespace
