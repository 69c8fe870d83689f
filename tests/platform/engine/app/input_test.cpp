/*
 * Feeds made-up key and pointer events into Input and checks what game code sees frame by frame.
 * Injected events take effect in the next stepped frame, so each test injects first, then steps,
 * then asks. KeyWatcher asks from inside Update, which shows that components see the same presses
 * as the test does from outside.
 */
#include "platform/engine/app/input.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bb {
namespace {

// Records what Update sees each frame.
class KeyWatcher : public Component {
 public:
  std::vector<int> backFrames;
  std::vector<int> heldFrames;
  void Update() override {
    if (Input::BackKeyPressed()) backFrames.push_back(Time::frameCount);
    if (Input::GetKey(KeyCode::R)) heldFrames.push_back(Time::frameCount);
  }
};

TEST(InputTest, ATapIsDownForExactlyOneFrame) {
  TestWorld tw;
  auto* w = tw.Make("watcher")->AddComponent<KeyWatcher>();
  tw.StepFrames(1);
  Input::TapKey(KeyCode::Escape);
  tw.StepFrames(1);
  int tapFrame = Time::frameCount;
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  tw.StepFrames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  tw.StepFrames(3);
  // Exactly one entry, the frame of the tap, shows that the back key is tied to Escape and does
  // not repeat in the later frames.
  EXPECT_EQ(w->backFrames, std::vector<int>{tapFrame});
}

TEST(InputTest, AHeldKeyIsDownOnceAndHeldUntilReleased) {
  TestWorld tw;
  auto* w = tw.Make("watcher")->AddComponent<KeyWatcher>();
  Input::InjectKey(KeyCode::R, true);
  tw.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  tw.StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
  EXPECT_TRUE(Input::GetKey(KeyCode::R));
  Input::InjectKey(KeyCode::R, false);
  tw.StepFrames(2);
  // The two frames before the release count; the two stepped after it add nothing.
  EXPECT_EQ(w->heldFrames.size(), 2u);
}

TEST(InputTest, PointerAndButtons) {
  TestWorld tw;
  Input::InjectPointer(120, 45);
  Input::TapMouseButton(0);
  tw.StepFrames(1);
  EXPECT_EQ(Input::mousePosition(), Vector2(120, 45));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  // A button number beyond the usual ones reads as not pressed.
  EXPECT_FALSE(Input::GetMouseButton(7));
  tw.StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(InputTest, KeyNames) {
  EXPECT_EQ(Input::KeyFromName("Escape"), KeyCode::Escape);
  // Single letters are accepted in lower case too. A name that matches no key gives nullopt, so
  // callers must check the result before using it.
  EXPECT_EQ(Input::KeyFromName("q"), KeyCode::Q);
  EXPECT_EQ(Input::KeyFromName("Alpha3"), KeyCode::Alpha3);
  EXPECT_EQ(Input::KeyFromName("Hyper"), std::nullopt);
  // The window's short names reach the same keys: arrows, digits and modifiers were lost without them.
  EXPECT_EQ(Input::KeyFromName("Up"), KeyCode::UpArrow);
  EXPECT_EQ(Input::KeyFromName("5"), KeyCode::Alpha5);
  EXPECT_EQ(Input::KeyFromName("Alt"), KeyCode::LeftAlt);
  EXPECT_EQ(Input::KeyFromName("F11"), KeyCode::F11);
  EXPECT_EQ(Input::KeyName(KeyCode::P), "P");
}

}  // namespace
}  // namespace bb
