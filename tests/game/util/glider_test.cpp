/*
 * Plays the tween components for alpha, text alpha, position, scale and rotation in a simulated
 * world and checks what the play styles do to the widget's value. The GliderTest cases wire a
 * widget inside a BuildScope, start a play and sample the widget between stepped frames. The
 * tables in namespace styles put the same sequence through the shared Glider base, so that every
 * member meets every style. Start and end values are set before the scope closes, and time moves
 * only when a test steps the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "game/util/lume_tween_alpha.h"
#include "game/util/lume_tween_position.h"
#include "game/util/lume_tween_rotation.h"
#include "game/util/lume_tween_scale.h"
#include "game/util/lume_tween_text_alpha.h"
#include "support/test_world.h"

using namespace bb;

namespace {

class GliderTest : public ::testing::Test {
 protected:
  // An object with an image (and a rect transform), woken once `build` has wired it.
  template <class T, class F>
  T* Make(F build, bool withImage = true) {
    // Waking is held back until this scope closes, after build has run, so the component wakes
    // with the test's values and not with its defaults.
    BuildScope scope;
    GameObject* go = tw.Make("widget");
    go->AddComponent<RectTransform>();
    if (withImage) go->AddComponent<Image>();
    T* t = go->AddComponent<T>();
    // A tween left to its default starts by itself. Switching that off makes the test's own
    // PlayForward or PlayReverse the first play.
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
  // No frame has been stepped yet, so PlayForward itself must have written the start value over
  // the 0.7 set above.
  EXPECT_FLOAT_EQ(image->color.a, 0);
  // A quarter second is 16 frames of 1/64 s, half of the 32-frame play. The bounds are loose
  // because the easing curve is not under test.
  tw.StepSeconds(0.25f);
  EXPECT_GT(image->color.a, 0.1f);
  EXPECT_LT(image->color.a, 0.99f);
  tw.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_EQ(completes, 1);
  // Stepping well past the end shows that a finished play neither calls back again nor moves the
  // alpha.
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
  // 0.5 + 0.55 = 1.05 s, just past the two half-second legs, so the alpha must have settled on the
  // start value again.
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
  // A reverse play swaps the ends: the alpha is put at EndAlpha at once, then runs down to
  // StartAlpha, which it reaches after 0.25 s of the 0.3 s stepped.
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
  // The two samples lie one whole duration apart, at 0.25 s and 0.75 s. The second is 0.25 s into
  // the second loop, so both must read the same alpha.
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
    // Built by hand and not through Make, because the children must exist before the tween wakes
    // and collects them.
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
  // The list is filled by the time the scope closes, with no frame stepped. It holds the two
  // images only; the label's text is followed too but is not counted here.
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

// Child mode follows every leg of Loop and PingPong, but only the first leg of
// Repeatedly: on the way back the children keep the alpha the first leg left.
TEST_F(GliderTest, ChildModeFollowsEveryLegExceptTheWayBackOfRepeatedly) {
  struct Case {
    Glider::Style style;
    bool followsSecondLeg;
  };
  for (const Case& c :
       {Case{Glider::Style::Loop, true}, Case{Glider::Style::PingPong, true}, Case{Glider::Style::Repeatedly, false}}) {
    SCOPED_TRACE("style " + std::to_string(static_cast<int>(c.style)));
    // Each style gets a world of its own, so no widget or running play carries over from the case
    // before.
    TestWorld world;
    LumeTweenAlpha* a = nullptr;
    Image* child = nullptr;
    {
      BuildScope scope;
      GameObject* go = world.Make("star");
      // PingPong sets out from the alpha the image has, while the other two begin at StartAlpha.
      // Setting it to 0 here gives all three the same first leg, 0 to 1.
      go->AddComponent<Image>()->color.a = 0;
      child = world.Make("glow", go->transform())->AddComponent<Image>();
      a = go->AddComponent<LumeTweenAlpha>();
      a->IsStartRun = false;
      a->isChildAlpha = true;
      a->StartAlpha = 0;
      a->EndAlpha = 1;
      a->durtion = 0.5f;
      a->style = c.style;
    }
    a->PlayForward();
    world.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(child->color.a, a->GetAlpha()) << "first leg";
    world.StepSeconds(0.5f);  // halfway through the second leg
    const float parent = a->GetAlpha();
    // These bounds prove that the parent is really between its ends. At exactly 1 it would match a
    // child that had stopped following, and the check below would tell nothing.
    EXPECT_GT(parent, 0.05f);
    EXPECT_LT(parent, 0.95f);
    if (c.followsSecondLeg)
      EXPECT_FLOAT_EQ(child->color.a, parent);
    else
      EXPECT_FLOAT_EQ(child->color.a, 1) << "left where the first leg ended";
  }
}

TEST_F(GliderTest, MissingWidgetsAreLoggedAndNothingRuns) {
  // The false leaves the image out, so the play finds nothing to fade and must log that.
  auto* a = Make<LumeTweenAlpha>([](LumeTweenAlpha& t) { t.EndAlpha = 1; }, false);
  a->PlayForward();
  EXPECT_TRUE(tw.Logged("LumeTweenAlpha: widget has no image"));

  // This widget has an image but no text, which is what the text tween looks for. The play and the
  // direct StartValue call each log their own message.
  auto* t = Make<LumeTweenTextAlpha>([](LumeTweenTextAlpha& t) { t.EndAlpha = 1; });
  t->PlayForward();
  EXPECT_TRUE(tw.Logged("当前游戏对象不存在 tk2dBaseSprite 请检查"));
  t->StartValue();
  EXPECT_TRUE(tw.Logged("如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置"));
  // Nothing is asserted here; the frames only have to pass without the target-less plays touching
  // a missing widget.
  tw.StepFrames(3);
}

TEST_F(GliderTest, TextAlphaFadesTheText) {
  LumeTweenTextAlpha* t = nullptr;
  {
    // IsStartRun keeps its default here, unlike in Make, because this case also covers the
    // automatic start.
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
  // 192 frames are 3 s, or six legs of half a second, enough for the swing to touch both ends. The
  // extremes start at 10 and 0 so that the first sample replaces both.
  for (int i = 0; i < 64 * 3; ++i) {
    tw.StepFrames(1);
    float x = s->Scale().x;
    if (i == 0) first = x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    // The first 32 frames are the first leg, from the current 1.5 up to 2. A value under 1.5 there
    // would mean the scale had been put at Form first.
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
    // 90 degrees a second is 22.5 a quarter. At quarter 5 the expected turn is 112.5, so a new
    // loop adds to the last one and does not go back to 0; an eased turn would miss the early
    // quarters.
    Quaternion expected = Quaternion::Euler({0, 0, 22.5f * quarter});
    EXPECT_LT(Quaternion::Angle(r->transform()->localRotation(), expected), 0.05f) << "at " << quarter * 0.25f << " s";
  }
}

TEST_F(GliderTest, PositionOnceStartsAtFromWithLinearEase) {
  LumeTweenPosition* p = nullptr;
  {
    BuildScope scope;
    GameObject* go = tw.Make("playHint");
    // A position far from both ends shows whether fromPos is used: halfway from {0, 0} is {50,
    // 25}, while halfway from {500, 500} would be {300, 275}.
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
  // toPos.z is 0, so a tweened z would read 1.5 by now. Still reading 3 means that the play moves
  // x and y only.
  EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 3) << "the start sets z too";
  tw.StepSeconds(0.6f);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{100, 50}));
}

}  // namespace

// Every member in every style, played forward for four legs of one second.
// A and B are the member's start and end values, C the value the widget has
// before the play; each leg names where it starts and ends (equal: holds).
namespace styles {

// The letters are keys that ValueOf turns into numbers for the member at hand, so one row format
// serves alphas, positions and angles alike.
struct Leg {
  char from, to;
};

// Hides the concrete tween: the tests play it through glider and sample the widget through read.
// Both point at a component in the TestWorld it was built in, so use them only while that world
// lives.
struct Subject {
  Glider* glider = nullptr;
  std::function<float()> read;
};

struct Member {
  const char* name;
  float a, b, c;       // start, end and current value
  bool completesOnce;  // whether a Once play calls OnComplete
  Subject (*make)(TestWorld&, float a, float b, float c);
};

// Call this inside a BuildScope. The caller still has to set the values after it returns, and they
// must be in place before the component wakes.
template <class T>
T* Widget(TestWorld& tw, bool image, bool text) {
  GameObject* go = tw.Make("widget");
  go->AddComponent<RectTransform>();
  if (image) go->AddComponent<Image>();
  if (text) go->AddComponent<Text>();
  T* t = go->AddComponent<T>();
  t->IsStartRun = false;
  return t;
}

Subject MakeAlpha(TestWorld& tw, float a, float b, float c) {
  auto* t = Widget<LumeTweenAlpha>(tw, true, false);
  t->StartAlpha = a;
  t->EndAlpha = b;
  t->durtion = 1;
  t->sprite()->color.a = c;
  return {t, [t] { return t->GetAlpha(); }};
}

Subject MakeTextAlpha(TestWorld& tw, float a, float b, float c) {
  auto* t = Widget<LumeTweenTextAlpha>(tw, false, true);
  t->StartAlpha = a;
  t->EndAlpha = b;
  t->durtion = 1;
  t->text()->color.a = c;
  return {t, [t] { return t->GetAlpha(); }};
}

// Time is not set here, nor for scale and rotation, so the one-second legs of the tests rely on
// the default being one second. The y stays at 10 throughout, as only x is read.
Subject MakePosition(TestWorld& tw, float a, float b, float c) {
  auto* t = Widget<LumeTweenPosition>(tw, false, false);
  t->fromPos = {a, 10, 0};
  t->toPos = {b, 10, 0};
  t->myTransform()->anchoredPosition = {c, 10};
  return {t, [t] { return t->myTransform()->anchoredPosition.x; }};
}

Subject MakeScale(TestWorld& tw, float a, float b, float c) {
  auto* t = Widget<LumeTweenScale>(tw, false, false);
  t->Form = Vector3::one() * a;
  t->To = Vector3::one() * b;
  t->transform()->SetLocalScale(Vector3::one() * c);
  return {t, [t] { return t->Scale().x; }};
}

// The turn about z, unwrapped frame by frame so that a steady spin keeps counting up.
Subject MakeRotation(TestWorld& tw, float, float b, float) {
  auto* t = Widget<LumeTweenRotation>(tw, false, false);
  t->rotationValue = {0, 0, b};
  // Shared, because read is stored in a std::function and copies of the lambda must go on adding
  // to the same running total.
  auto last = std::make_shared<float>(0);
  return {t, [t, last] {
            float z = t->transform()->localEulerAngles().z;
            // remainder brings the step into -180 to 180, so crossing 360 adds a small step: from
            // 350 to 5 the difference is -345, which becomes 15, and the total goes on to 365.
            // Reads must therefore come less than half a turn apart.
            float d = std::remainder(z - *last, 360.0f);
            *last += d;
            return *last;
          }};
}

// initial can differ from the first leg's from: it is read before any frame has run.
struct Row {
  const char* member;
  Glider::Style style;
  char initial;  // the value right after PlayForward
  std::vector<Leg> legs;
};

// C lies midway between A and B, apart from the rotation, so a play that starts from the current
// value can be told from one that starts at either end.
const Member kMembers[] = {
    {"alpha", 0.2f, 0.8f, 0.5f, true, MakeAlpha},  {"textAlpha", 0.2f, 0.8f, 0.5f, true, MakeTextAlpha},
    {"position", 20, 80, 50, false, MakePosition}, {"scale", 1, 2, 1.5f, true, MakeScale},
    {"rotation", 0, 90, 0, false, MakeRotation},
};

using S = Glider::Style;
// Rotation values: A = 0, B = 90 (one turn), and for the spin 'D' = 180, 'E' = 270, 'F' = 360.
const Row kRows[] = {
    {"alpha", S::Once, 'A', {{'A', 'B'}, {'B', 'B'}, {'B', 'B'}, {'B', 'B'}}},
    {"alpha", S::Loop, 'A', {{'A', 'B'}, {'A', 'B'}, {'A', 'B'}, {'A', 'B'}}},
    {"alpha", S::Repeatedly, 'A', {{'A', 'B'}, {'B', 'A'}, {'A', 'A'}, {'A', 'A'}}},
    {"alpha", S::PingPong, 'C', {{'C', 'B'}, {'B', 'A'}, {'A', 'B'}, {'B', 'A'}}},
    {"textAlpha", S::Once, 'A', {{'A', 'B'}, {'B', 'B'}, {'B', 'B'}, {'B', 'B'}}},
    {"textAlpha", S::Loop, 'A', {{'A', 'B'}, {'A', 'B'}, {'A', 'B'}, {'A', 'B'}}},
    {"textAlpha", S::Repeatedly, 'A', {{'A', 'B'}, {'B', 'A'}, {'A', 'A'}, {'A', 'A'}}},
    {"textAlpha", S::PingPong, 'C', {{'C', 'B'}, {'B', 'A'}, {'A', 'B'}, {'B', 'A'}}},
    {"position", S::Once, 'A', {{'A', 'B'}, {'B', 'B'}, {'B', 'B'}, {'B', 'B'}}},
    {"position", S::Loop, 'A', {{'A', 'B'}, {'A', 'B'}, {'A', 'B'}, {'A', 'B'}}},
    {"position", S::Repeatedly, 'A', {{'A', 'B'}, {'B', 'A'}, {'A', 'A'}, {'A', 'A'}}},
    // Not placed at once, but the first leg still runs from the start value.
    {"position", S::PingPong, 'C', {{'A', 'B'}, {'B', 'A'}, {'A', 'B'}, {'B', 'A'}}},
    {"scale", S::Once, 'A', {{'A', 'B'}, {'B', 'B'}, {'B', 'B'}, {'B', 'B'}}},
    {"scale", S::Loop, 'A', {{'A', 'B'}, {'A', 'B'}, {'A', 'B'}, {'A', 'B'}}},
    {"scale", S::Repeatedly, 'A', {{'A', 'B'}, {'B', 'A'}, {'A', 'A'}, {'A', 'A'}}},
    {"scale", S::PingPong, 'C', {{'C', 'B'}, {'B', 'A'}, {'A', 'B'}, {'B', 'A'}}},
    {"rotation", S::Once, 'A', {{'A', 'B'}, {'B', 'B'}, {'B', 'B'}, {'B', 'B'}}},
    {"rotation", S::Loop, 'A', {{'A', 'B'}, {'B', 'D'}, {'D', 'E'}, {'E', 'F'}}},
    {"rotation", S::Repeatedly, 'A', {{'A', 'B'}, {'B', 'B'}, {'B', 'B'}, {'B', 'B'}}},
    {"rotation", S::PingPong, 'A', {{'A', 'B'}, {'B', 'A'}, {'A', 'B'}, {'B', 'A'}}},
};

// The letters from D on are multiples of B and make sense only where A is 0, as for the rotation:
// with B = 90 they give 180, 270 and 360.
float ValueOf(const Member& m, char v) {
  switch (v) {
    case 'A': return m.a;
    case 'B': return m.b;
    case 'C': return m.c;
    case 'D': return 2 * m.b;
    case 'E': return 3 * m.b;
    default: return 4 * m.b;
  }
}

}  // namespace styles

TEST(GliderStylesTest, EveryMemberPlaysEveryStyleLegByLeg) {
  using namespace styles;
  constexpr int kLeg = 64;  // frames of one second
  for (const Row& row : kRows) {
    // The result is dereferenced at once, so a row's member must match a name in kMembers exactly.
    const Member& m = *std::find_if(std::begin(kMembers), std::end(kMembers),
                                    [&](const Member& x) { return std::string(x.name) == row.member; });
    SCOPED_TRACE(std::string(row.member) + " style " + std::to_string(static_cast<int>(row.style)));
    TestWorld tw;
    Subject s;
    {
      BuildScope scope;
      s = m.make(tw, m.a, m.b, m.c);
      s.glider->style = row.style;
    }
    int completes = 0;
    s.glider->OnComplete = [&] { ++completes; };
    // Five percent of the member's range: 0.03 for an alpha from 0.2 to 0.8, 4.5 degrees for the
    // rotation.
    const float tol = 0.05f * std::abs(m.b - m.a);
    s.glider->PlayForward();
    EXPECT_NEAR(s.read(), ValueOf(m, row.initial), 1e-4f) << "at once";
    // Counts on across the legs and is never reset, so the leg limits below are absolute frame
    // numbers.
    int frame = 0;
    for (size_t k = 0; k < row.legs.size(); ++k) {
      const float from = ValueOf(m, row.legs[k].from), to = ValueOf(m, row.legs[k].to);
      float mid = 0, end = 0;
      // Stops two frames short of the leg's end, because a Loop jumps back to its start there. For
      // leg 1 this covers frames 64 to 125.
      for (; frame < static_cast<int>(k) * kLeg + kLeg - 2; ++frame) {
        tw.StepFrames(1);
        float v = s.read();  // every frame, so the rotation unwraps
        // The last frame of the leg's first half: for leg 1 it is frame 95, when 96 frames or 1.5
        // s have been played.
        if (frame == static_cast<int>(k) * kLeg + kLeg / 2 - 1) mid = v;
        end = v;
      }
      // A holding leg has no distance to divide by, so its middle is compared directly.
      if (from == to) {
        EXPECT_NEAR(mid, from, tol) << "leg " << k << " holds";
      } else {
        // The share of the way covered, whichever way the leg runs: an alpha at 0.5 between 0.8
        // and 0.2 gives -0.3 / -0.6 = 0.5.
        float f = (mid - from) / (to - from);
        EXPECT_GT(f, 0.1f) << "leg " << k << " under way at its middle";
        EXPECT_LT(f, 0.97f) << "leg " << k << " under way at its middle";
      }
      EXPECT_NEAR(end, to, tol) << "leg " << k << " ends";
      // Plays the two frames left out above, so the next leg begins on its boundary, and keeps
      // reading so that the rotation's total stays current.
      for (; frame < static_cast<int>(k + 1) * kLeg; ++frame) {
        tw.StepFrames(1);
        s.read();
      }
    }
    // Only a Once play may report completion. Repeatedly expects 0 calls too, although it comes to
    // rest after two legs.
    EXPECT_EQ(completes, row.style == S::Once && m.completesOnce ? 1 : 0);
  }
}

// A reverse play with Loop runs from the end value to the start value over and
// over; the rotation turns by the negated value each loop.
TEST(GliderStylesTest, ReverseLoopRunsFromTheEndToTheStartEachLoop) {
  using namespace styles;
  constexpr int kLeg = 64;
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    TestWorld tw;
    Subject s;
    {
      BuildScope scope;
      s = m.make(tw, m.a, m.b, m.c);
      s.glider->style = S::Loop;
    }
    const bool turn = std::string(m.name) == "rotation";
    s.glider->PlayReverse();
    EXPECT_NEAR(s.read(), turn ? 0 : m.b, 1e-4f) << "at once";
    const float tol = 0.05f * std::abs(m.b - m.a);
    int frame = 0;
    for (int k = 0; k < 3; ++k) {
      // The rotation goes on from where the last loop left it: 0 to -90, then -90 to -180. The
      // other members start again at B and run to A in each loop.
      const float from = turn ? -k * m.b : m.b, to = turn ? -(k + 1) * m.b : m.a;
      float mid = 0, end = 0;
      // As in the forward test, sampling ends two frames before the loop does, ahead of the jump
      // back.
      for (; frame < k * kLeg + kLeg - 2; ++frame) {
        tw.StepFrames(1);
        float v = s.read();
        if (frame == k * kLeg + kLeg / 2 - 1) mid = v;
        end = v;
      }
      const float f = (mid - from) / (to - from);
      EXPECT_GT(f, 0.1f) << "loop " << k << " under way at its middle";
      EXPECT_LT(f, 0.97f) << "loop " << k << " under way at its middle";
      EXPECT_NEAR(end, to, tol) << "loop " << k << " ends";
      for (; frame < (k + 1) * kLeg; ++frame) {
        tw.StepFrames(1);
        s.read();
      }
    }
  }
}
