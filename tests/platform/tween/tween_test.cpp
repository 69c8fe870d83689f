/*
 * Steps a TestWorld and checks tweened values, callbacks and tween lifetimes at chosen times. A
 * tween reads its start through a getter and writes through a setter, or works on a transform or
 * image through the DO shortcuts, and it moves only while the world is stepped. The tests read
 * values part way to check easing and after the end to check exact results.
 */
#include <gtest/gtest.h>

#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_service.h"
#include "support/test_world.h"

using namespace bb;

namespace {
class TweenTest : public ::testing::Test {
 protected:
  // A frame of 1/64 s has an exact binary value, so 0.5 s is exactly 32 frames and no rounding
  // error builds up over the steps.
  TestWorld tw{1.0f / 64.0f};
  float ZAngle(Transform* t) { return t->localEulerAngles().z; }
};
}  // namespace

TEST_F(TweenTest, ReachesEndValuesWithDefaultAndLinearEase) {
  float f = 0;
  Vector3 v{0, 0, 0};
  auto* go = tw.Make("widget");
  auto* img = go->AddComponent<Image>();
  img->color = {0.2f, 0.4f, 0.6f, 0};
  // The lambdas capture locals by reference, so these must outlive every step in which the tween
  // is active.
  Tween::To([&] { return f; }, [&](float x) { f = x; }, 10, 1);
  Tween::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 1).SetEase(Ease::Linear);
  DOFade(img, 1, 1);
  DOScale(go->transform(), 3, 1).SetEase(Ease::Linear);
  DOLocalMove(go->transform(), {5, 0, 0}, 1);

  tw.StepSeconds(0.5f);
  // Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of 10. The linear scale below goes
  // from 1 to 3 and stands at 2.
  EXPECT_NEAR(f, 7.5f, 1e-3f) << "out-quad is three quarters there at half time";
  EXPECT_NEAR(v.y, 2, 1e-3f) << "linear is half there";
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-3f);
  tw.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(f, 10);
  EXPECT_EQ(v, (Vector3{2, 4, 6}));
  EXPECT_EQ(img->color, (Color{0.2f, 0.4f, 0.6f, 1})) << "only alpha moves";
  EXPECT_EQ(go->transform()->localScale(), (Vector3{3, 3, 3}));
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 0, 0}));
  // Finished tweens leave the service, so nothing is left to update after the last one ends.
  EXPECT_EQ(World::Current().Service<TweenService>().count(), 0u);
}

TEST_F(TweenTest, OnCompleteOnceAfterAllLoopsAndYoyoEndsAtStart) {
  float f = 0;
  int completes = 0, updates = 0;
  Tween t = Tween::To([&] { return f; }, [&](float x) { f = x; }, 1, 0.25f)
                .SetLoops(2, LoopType::Yoyo)
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++completes; });
  // Two loops of 0.25 s make 0.5 s in total. At 0.3 s the tween is on its way back, so it is still
  // active and has not completed.
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completes, 0);
  tw.StepSeconds(1);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(f, 0);
  EXPECT_FALSE(t.IsActive());
  // 0.5 s at 64 frames a second gives about 32 updates; 20 leaves a wide margin.
  EXPECT_GT(updates, 20);
  t.Kill(true);  // already over: nothing more
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCompleting) {
  auto* go = tw.Make("icon");
  int completes = 0;
  Tween t = DOScale(go->transform(), 2, 1).OnComplete([&] { ++completes; });
  tw.StepSeconds(0.25f);
  Destroy(go);
  tw.StepSeconds(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 0);
  // A null target gives an inactive tween, not a crash, so callers may chain on the result.
  EXPECT_FALSE(DOScale(nullptr, 2, 1).IsActive());
}

TEST_F(TweenTest, GameTimeFreezesUnlessIndependent) {
  float scaled = 0, unscaled = 0;
  Tween::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1, 0.5f);
  Tween::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1, 0.5f).SetUpdate(true);
  Time::timeScale = 0;
  tw.StepSeconds(1);
  Time::timeScale = 1;
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, KillCompleteDelayAndKillByTarget) {
  auto* go = tw.Make("panel");
  int completes = 0;
  Tween a = DOLocalMove(go->transform(), {0, 10, 0}, 5).OnComplete([&] { ++completes; });
  tw.StepFrames(2);
  // After two frames of a 5 s move, Kill(true) jumps to the end value and fires OnComplete; the
  // plain Kill below does neither.
  a.Kill(true);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, 10, 0}));
  EXPECT_EQ(completes, 1);

  Tween b = DOScale(go->transform(), 4, 1).OnComplete([&] { ++completes; });
  b.Kill();
  tw.StepSeconds(2);
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());
  EXPECT_EQ(completes, 1);

  float f = 0;
  Tween::To([&] { return f; }, [&](float x) { f = x; }, 1, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  tw.StepSeconds(0.5f);
  // The delay has just run out, so the value has not moved yet. Another 0.25 s is half of the 0.5
  // s duration, which gives 0.5 with linear ease.
  EXPECT_FLOAT_EQ(f, 0);
  tw.StepSeconds(0.25f);
  EXPECT_NEAR(f, 0.5f, 0.02f);

  DOScale(go->transform(), 2, 1);
  DOLocalMove(go->transform(), {1, 1, 1}, 1);
  // Kills by target and returns the number stopped. The earlier tweens on this transform are
  // already over and do not count.
  EXPECT_EQ(Tween::Kill(go->transform()), 2);
}

TEST_F(TweenTest, BlendableRotationsAddUpAndRestartLoopsTurnAtConstantSpeed) {
  auto* a = tw.Make("a");
  // Each tween adds its own change for the frame instead of writing an absolute angle, so two
  // turns of 45 degrees with different eases still end at 90.
  DOBlendableLocalRotateBy(a->transform(), {0, 0, 45}, 1).SetEase(Ease::Linear);
  DOBlendableLocalRotateBy(a->transform(), {0, 0, 45}, 1);
  tw.StepSeconds(1.1f);
  EXPECT_NEAR(ZAngle(a->transform()), 90, 1e-2f);

  auto* spinner = tw.Make("spinner");
  // -1 loops without end. Every loop adds 90 degrees to where the last one stopped, so 1.5 s gives
  // 135; a restart from the first angle would give 45.
  DOBlendableLocalRotateBy(spinner->transform(), {0, 0, 90}, 1).SetEase(Ease::Linear).SetLoops(-1);
  tw.StepSeconds(0.5f);
  EXPECT_NEAR(ZAngle(spinner->transform()), 45, 1e-2f);
  tw.StepSeconds(1.0f);
  EXPECT_NEAR(ZAngle(spinner->transform()), 135, 1e-2f) << "no jump back at the loop";
}
