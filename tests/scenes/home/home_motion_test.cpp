/*
 * Checks the home screen's looping motions by sampling them over time instead of at one instant.
 * Watch steps the world frame by frame, reads one value after each frame and returns the lowest
 * and highest as a Range. The tests then compare those two ends with the limits of the motion, so
 * they need not know where in its cycle a motion starts. The loading ring turns steadily and is
 * measured by the angle between two moments instead.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "home_fixture.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_gradient.h"

using namespace bb;

namespace {

// Starts inside out, so the first value added becomes both ends. A Range that was given nothing
// keeps lo above hi.
struct Range {
  float lo = 1e9f, hi = -1e9f;
  void Add(float v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

// Steps `seconds` frame by frame and gathers what `read` gives.
Range Watch(TestWorld& tw, float seconds, const std::function<float()>& read) {
  // Counts on 64 frames a second: 1.5 s gives 96 readings, and a part of a frame is dropped.
  Range r;
  for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
    tw.StepFrames(1);
    r.Add(read());
  }
  return r;
}

TEST_F(HomeSceneTest, ThePlayHintBreathesWhileItIsUp) {
  LoadHome();
  // Hidden with the play button until the walker reaches its mark.
  tw.StepFrames(1);
  ASSERT_FALSE(Active("playBtnTips"));
  ASSERT_TRUE(tw.StepUntil([] { return Active("playBtn"); }, 10));
  ASSERT_TRUE(Active("playBtnTips"));
  GameObject* hint = Named("playBtnTips");
  // The window has to hold both the largest and the smallest size, or one of the two checks fails.
  Range scale = Watch(tw, 1.5f, [hint] { return hint->transform()->localScale().x; });
  EXPECT_NEAR(scale.hi, 1.12f, 0.01f);
  EXPECT_LT(scale.lo, 1.02f) << "and back down again";
  Range alpha = Watch(tw, 1.5f, [hint] { return hint->GetComponent<Text>()->color.a; });
  EXPECT_NEAR(alpha.lo, 0.45f, 0.02f);
  EXPECT_NEAR(alpha.hi, 1.0f, 0.02f);
}

TEST_F(HomeSceneTest, MapStarsTwinkleAndTheLoadingRingTurns) {
  PlayerPrefs::SetInt("passedLevel", 12);
  LoadHome();
  OpenMapPanel();
  GameObject* star = Named("part1Level1Star2");
  // Two seconds take in the top of the swell as well as the return to nearly normal size.
  Range swell = Watch(tw, 2, [star] { return star->transform()->localScale().x; });
  EXPECT_NEAR(swell.hi, 1.15f, 0.01f);
  EXPECT_LT(swell.lo, 1.03f);

  ASSERT_EQ(Click("part1Level2Btn"), "");
  ASSERT_TRUE(tw.StepUntil([] { return Active("loadingUI"); }, 2));
  GameObject* ring = Named("loadingSpinner");
  ASSERT_TRUE(ring && ring->activeInHierarchy());
  // A quarter turn each 0.3 s, without pauses: 60 degrees after 0.2 s from wherever it is.
  float before = ring->transform()->localEulerAngles().z;
  tw.StepSeconds(0.2f);
  // The angle may pass a full turn between the readings. From 340 to 40 degrees the plain
  // difference is -300, which remainder brings back to 60.
  float turned = std::remainder(ring->transform()->localEulerAngles().z - before, 360.0f);
  EXPECT_NEAR(turned, 60, 3);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Home") << "still loading";
}

TEST_F(HomeSceneTest, TheLoadingBackdropCoversTheScreenAndItsColoursTurn) {
  LoadHome();
  OpenMapPanel();
  ASSERT_EQ(Click("part1Level1Btn"), "");
  ASSERT_TRUE(tw.StepUntil([] { return Active("loadingUI"); }, 2));
  tw.StepFrames(1);
  GameObject* backdrop = Named("loadingBG");
  ASSERT_TRUE(backdrop && backdrop->activeInHierarchy());
  // The 2:1 picture on a 16:9 canvas: as high as the canvas, wider than it, cut at the sides.
  const Rect canvas = Named("homeUI")->GetComponent<RectTransform>()->rect();
  // The width follows from the height: a canvas of 1600 by 900 gets a picture of 1800 by 900, so
  // 100 is cut off at each side.
  const Vector2 size = backdrop->GetComponent<RectTransform>()->sizeDelta;
  EXPECT_FLOAT_EQ(size.y, canvas.height);
  EXPECT_FLOAT_EQ(size.x, canvas.height * 2);
  EXPECT_GE(size.x, canvas.width);
  auto* gradient = backdrop->GetComponent<UIGradient>();
  ASSERT_NE(gradient, nullptr);
  Range angle = Watch(tw, 1, [gradient] { return gradient->rotation; });
  // The rotation has to stay in the half-open range from -180 up to but not including 180, however
  // long it turns.
  EXPECT_GE(angle.lo, -180);
  EXPECT_LT(angle.hi, 180);
  EXPECT_GT(angle.hi - angle.lo, 90) << "turning, and wrapped round";
}

}  // namespace
