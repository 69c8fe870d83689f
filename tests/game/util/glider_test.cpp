#include <gtest/gtest.h>

#include "game/util/lume_tween_alpha.h"
#include "game/util/lume_tween_position.h"
#include "game/util/lume_tween_rotation.h"
#include "game/util/lume_tween_scale.h"
#include "game/util/lume_tween_text_alpha.h"
#include "platform/engine/core/test_world.h"

using namespace bb;

namespace {

class GliderTest : public ::testing::Test {
 protected:
  // An object with an image (and a rect transform), woken once `build` has wired it.
  template <class T, class F>
  T* Make(F build, bool withImage = true) {
    BuildScope scope;
    GameObject* go = tw.Make("widget");
    go->AddComponent<RectTransform>();
    if (withImage) go->AddComponent<Image>();
    T* t = go->AddComponent<T>();
    t->IsStartRun = false;
    build(*t);
    return t;
  }
  TestWorld tw;  // 1/64 s frames
};

TEST_F(GliderTest, AlphaOnceStartsTransparentEndsOpaqueAndCompletesOnce) {
  int completes = 0;
  auto* a = Make<LumeTweenAlpha>([&](LumeTweenAlpha& t) {
    t.StartAlpha = 0;
    t.EndAlpha = 1;
    t.durtion = 0.5f;
    t.OnComplete = [&] { ++completes; };
  });
  Image* image = a->sprite();
  image->color = Color{0.2f, 0.4f, 0.6f, 0.7f};
  a->PlayForward();
  EXPECT_FLOAT_EQ(image->color.a, 0);
  tw.StepSeconds(0.25f);
  EXPECT_GT(image->color.a, 0.1f);
  EXPECT_LT(image->color.a, 0.99f);
  tw.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_EQ(completes, 1);
  tw.StepSeconds(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 1})) << "colour channels untouched";
  EXPECT_TRUE(a->Forward);
}

TEST_F(GliderTest, AlphaRepeatedlyGoesThereAndBackOnce) {
  auto* a = Make<LumeTweenAlpha>([](LumeTweenAlpha& t) {
    t.StartAlpha = 1;
    t.EndAlpha = 0;
    t.durtion = 0.5f;
    t.style = Glider::Style::Repeatedly;
  });
  a->PlayForward();
  tw.StepSeconds(0.5f);
  EXPECT_NEAR(a->GetAlpha(), 0, 0.02f);
  tw.StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(a->GetAlpha(), 1);
  tw.StepSeconds(1);
  EXPECT_FLOAT_EQ(a->GetAlpha(), 1) << "no third leg";
}

TEST_F(GliderTest, ReversePlaysFromEndToStart) {
  auto* a = Make<LumeTweenAlpha>([](LumeTweenAlpha& t) {
    t.StartAlpha = 0.25f;
    t.EndAlpha = 0.75f;
    t.durtion = 0.25f;
  });
  a->PlayReverse();
  EXPECT_FLOAT_EQ(a->GetAlpha(), 0.75f);
  EXPECT_FALSE(a->Forward);
  tw.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(a->GetAlpha(), 0.25f);
}

TEST_F(GliderTest, AlphaLoopJumpsBackToTheStartEachTime) {
  auto* a = Make<LumeTweenAlpha>([](LumeTweenAlpha& t) {
    t.StartAlpha = 0;
    t.EndAlpha = 1;
    t.durtion = 0.5f;
    t.style = Glider::Style::Loop;
  });
  a->PlayForward();
  tw.StepSeconds(0.25f);
  float firstQuarter = a->GetAlpha();
  tw.StepSeconds(0.5f);
  EXPECT_NEAR(a->GetAlpha(), firstQuarter, 1e-4f) << "the same point of the next loop";
}

TEST_F(GliderTest, ChildModeCopiesTheAlphaKeepingColours) {
  Image* childImage = nullptr;
  Text* childText = nullptr;
  LumeTweenAlpha* a = nullptr;
  {
    BuildScope scope;
    GameObject* go = tw.Make("star");
    go->AddComponent<Image>();
    GameObject* c1 = tw.Make("glow", go->transform());
    childImage = c1->AddComponent<Image>();
    childImage->color = Color::red();
    GameObject* c2 = tw.Make("label", go->transform());
    childText = c2->AddComponent<Text>();
    childText->color = Color{0, 0, 1, 1};
    a = go->AddComponent<LumeTweenAlpha>();
    a->IsStartRun = false;
    a->isChildAlpha = true;
    a->StartAlpha = 0;
    a->EndAlpha = 1;
    a->durtion = 1;
  }
  ASSERT_EQ(a->imageList.size(), 2u);
  EXPECT_EQ(a->imageList[0].get(), a->sprite()) << "own image first";
  a->PlayForward();
  tw.StepSeconds(0.3f);
  float alpha = a->GetAlpha();
  EXPECT_GT(alpha, 0.1f);
  EXPECT_LT(alpha, 0.9f);
  EXPECT_EQ(childImage->color, (Color{1, 0, 0, alpha}));
  EXPECT_EQ(childText->color, (Color{0, 0, 1, alpha}));
}

TEST_F(GliderTest, MissingWidgetsAreLoggedAndNothingRuns) {
  auto* a = Make<LumeTweenAlpha>([](LumeTweenAlpha& t) { t.EndAlpha = 1; }, false);
  a->PlayForward();
  EXPECT_TRUE(tw.Logged("LumeTweenAlpha: widget has no image"));

  auto* t = Make<LumeTweenTextAlpha>([](LumeTweenTextAlpha& t) { t.EndAlpha = 1; });
  t->PlayForward();
  EXPECT_TRUE(tw.Logged("当前游戏对象不存在 tk2dBaseSprite 请检查"));
  t->StartValue();
  EXPECT_TRUE(tw.Logged("如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置"));
  tw.StepFrames(3);
}

TEST_F(GliderTest, TextAlphaFadesTheText) {
  LumeTweenTextAlpha* t = nullptr;
  {
    BuildScope scope;
    GameObject* go = tw.Make("hint");
    go->AddComponent<Text>();
    t = go->AddComponent<LumeTweenTextAlpha>();
    t->StartAlpha = 1;
    t->EndAlpha = 0;
    t->durtion = 0.25f;
  }
  tw.StepSeconds(0.5f);  // started by itself
  EXPECT_FLOAT_EQ(t->GetAlpha(), 0);
}

TEST_F(GliderTest, ScalePingPongStartsFromTheCurrentScale) {
  auto* s = Make<LumeTweenScale>([](LumeTweenScale& t) {
    t.Form = {1, 1, 1};
    t.To = {2, 2, 2};
    t.Time = 0.5f;
    t.style = Glider::Style::PingPong;
  });
  s->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  s->PlayForward();
  float lo = 10, hi = 0, first = 0;
  for (int i = 0; i < 64 * 3; ++i) {
    tw.StepFrames(1);
    float x = s->Scale().x;
    if (i == 0) first = x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    if (i < 32) {
      EXPECT_GE(x, 1.5f) << "no jump to the start scale, frame " << i;
    }
  }
  EXPECT_GT(first, 1.5f);
  EXPECT_NEAR(hi, 2, 1e-3f);
  EXPECT_NEAR(lo, 1, 1e-3f) << "then swings between 2 and 1";
}

TEST_F(GliderTest, RotationLoopTurnsAtConstantSpeed) {
  auto* r = Make<LumeTweenRotation>([](LumeTweenRotation& t) {
    t.rotationValue = {0, 0, 90};
    t.Time = 1;
    t.style = Glider::Style::Loop;
  });
  r->PlayForward();
  for (int quarter = 1; quarter <= 12; ++quarter) {  // three seconds, across two loop ends
    tw.StepSeconds(0.25f);
    Quaternion expected = Quaternion::Euler({0, 0, 22.5f * quarter});
    EXPECT_LT(Quaternion::Angle(r->transform()->localRotation(), expected), 0.05f) << "at " << quarter * 0.25f << " s";
  }
}

TEST_F(GliderTest, PositionOnceStartsAtFromWithLinearEase) {
  LumeTweenPosition* p = nullptr;
  {
    BuildScope scope;
    GameObject* go = tw.Make("playHint");
    go->AddComponent<RectTransform>()->anchoredPosition = {500, 500};
    p = go->AddComponent<LumeTweenPosition>();
    p->fromPos = {0, 0, 3};
    p->toPos = {100, 50, 0};
    p->Time = 1;
    p->myEasyType = Glider::EaseType::Linear;
  }
  tw.StepSeconds(0.5f);
  RectTransform* rt = p->myTransform();
  EXPECT_NEAR(rt->anchoredPosition.x, 50, 0.01f);
  EXPECT_NEAR(rt->anchoredPosition.y, 25, 0.01f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 3) << "the start sets z too";
  tw.StepSeconds(0.6f);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{100, 50}));
}

}  // namespace
