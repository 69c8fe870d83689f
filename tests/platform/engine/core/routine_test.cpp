/*
 * Runs coroutines on a component and checks when they resume, what stops them and that their
 * memory is released. The routines leave their traces in the runner's log and step counter, while
 * the world's routine count shows whether finished or stopped ones are gone. Each test gets a new
 * world and runner, starts routines, steps time and then compares.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace bb;

namespace {
struct Runner : Component {
  std::vector<std::string> log;
  int steps = 0;

  Routine Seconds(float s) {
    co_await WaitForSeconds{s};
    log.push_back("game");
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("real");
  }
  Routine Loop() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
  Routine Inner() {
    log.push_back("inner.begin");
    co_await WaitForSeconds{0.5f};
    log.push_back("inner.end");
  }
  Routine Outer() {
    log.push_back("outer.begin");
    // The caller goes on in the same step in which the inner routine ends.
    co_await Inner();
    log.push_back("outer.end");
  }
  Routine AtEnd() {
    co_await EndOfFrame{};
    log.push_back("eof@" + std::to_string(Time::frameCount));
  }
  Routine Until(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until");
  }
  Routine StopsItself() {
    log.push_back("self.begin");
    // Stopping the routine that is running does not cut it off here; the body continues to the
    // next wait and ends there.
    StopCoroutine("self");
    co_await NextFrame{};
    log.push_back("self.never");
  }
  // Off by default, so that LateUpdate entries do not mix into the logs the other tests compare.
  bool logLate = false;
  void LateUpdate() override {
    if (logLate) log.push_back("late");
  }
};

class Routines : public ::testing::Test {
 protected:
  // A quarter is exact in binary, and the waits used below are whole multiples of it, so sums of
  // such times carry no rounding error.
  TestWorld tw{0.25f};
  Runner* r = nullptr;
  void SetUp() override { r = tw.Make("runner")->AddComponent<Runner>(); }
};
}  // namespace

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeDoesNot) {
  r->StartCoroutine(r->Seconds(1));
  r->StartCoroutine(r->Realtime(1));
  Time::timeScale = 0;
  tw.StepSeconds(1.0f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
  tw.StepSeconds(5);
  EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
  Time::timeScale = 1;
  // The game-time wait has made no progress during the six frozen seconds and still needs its full
  // second.
  tw.StepSeconds(1.0f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routines, StartRunsToTheFirstWaitAtOnce) {
  r->StartCoroutine(r->Loop());
  EXPECT_EQ(r->steps, 1);
  tw.StepFrames(3);
  // One step at the start plus one for each of the three frames.
  EXPECT_EQ(r->steps, 4);
}

TEST_F(Routines, StopByNameStopsOnlyThatOne) {
  r->StartCoroutine(r->Loop(), "a");
  r->StartCoroutine(r->Seconds(0.5f), "b");
  r->StopCoroutine("a");
  EXPECT_FALSE(r->IsRunning("a"));
  EXPECT_TRUE(r->IsRunning("b"));
  tw.StepFrames(4);
  // The single step was taken inside StartCoroutine, before the stop.
  EXPECT_EQ(r->steps, 1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"game"}));
}

TEST_F(Routines, StoppingItselfEndsAtItsNextWait) {
  r->StartCoroutine(r->StopsItself(), "self");
  tw.StepFrames(3);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "self.begin"), 1);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "self.never"), 0);
  EXPECT_EQ(tw.world().routineCount(), 0u);
}

TEST_F(Routines, DeactivationStopsRoutinesAndFreesThemDisablingDoesNot) {
  r->StartCoroutine(r->Loop());
  r->SetEnabled(false);
  tw.StepFrames(2);
  // One step at the start and two from frames run while disabled. Deactivation then ends the
  // routine, and activating the object again does not bring it back.
  EXPECT_EQ(r->steps, 3) << "a disabled component's routines go on";
  r->gameObject()->SetActive(false);
  EXPECT_EQ(tw.world().routineCount(), 0u);
  r->gameObject()->SetActive(true);
  tw.StepFrames(2);
  EXPECT_EQ(r->steps, 3);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(r->StartCoroutine(r->Loop()));
  // Calling Loop only creates the routine; its body waits for StartCoroutine, so a refused one has
  // not run at all.
  EXPECT_EQ(r->steps, 0);
}

TEST_F(Routines, NestedRoutineResumesItsCaller) {
  r->StartCoroutine(r->Outer());
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer.begin", "inner.begin"}));
  tw.StepSeconds(0.5f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end", "outer.end"}));
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  struct Starter : Component {
    Runner* target = nullptr;
    void Update() override {
      if (Time::frameCount == 2) target->StartCoroutine(target->AtEnd());
    }
  };
  tw.Make("s")->AddComponent<Starter>()->target = r;
  r->logLate = true;
  tw.StepFrames(3);
  auto it = std::find(r->log.begin(), r->log.end(), "eof@2");
  ASSERT_NE(it, r->log.end());
  // The log begins "late", "late", "eof@2". Had the routine resumed before the LateUpdate of frame
  // 2, its entry would be at index 1.
  EXPECT_EQ(it - r->log.begin(), 2) << "after the LateUpdates of frames 1 and 2";
}

TEST_F(Routines, WaitUntilChecksFromTheNextFrame) {
  // Already true at the start, and still the routine must not pass the wait until a frame has run.
  bool flag = true;
  r->StartCoroutine(r->Until(&flag));
  EXPECT_TRUE(r->log.empty());
  tw.StepFrames(1);
  EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "until"), 1);
}

TEST_F(Routines, DestroyingTheOwnerFreesItsRoutines) {
  r->StartCoroutine(r->Seconds(10));
  r->StartCoroutine(r->Outer());
  // The nested Inner is not counted separately from the Outer that awaits it.
  EXPECT_EQ(tw.world().routineCount(), 2u);
  Destroy(r->gameObject());
  tw.StepFrames(1);
  EXPECT_EQ(tw.world().routineCount(), 0u);
}

TEST_F(Routines, InvokeRunsOnGameTimeAndCancels) {
  // The calls add 1, 10 and 100, so the total tells which of them ran.
  int calls = 0;
  r->Invoke(
      "a", [&] { ++calls; }, 0.5f);
  r->Invoke(
      "b", [&] { calls += 10; }, 0.5f);
  r->CancelInvoke("b");
  Time::timeScale = 0;
  tw.StepSeconds(2);
  EXPECT_EQ(calls, 0);
  Time::timeScale = 1;
  tw.StepSeconds(0.5f);
  EXPECT_EQ(calls, 1);
  r->Invoke(
      "c", [&] { calls += 100; }, 0.25f);
  r->gameObject()->SetActive(false);
  r->gameObject()->SetActive(true);
  tw.StepSeconds(1);
  EXPECT_EQ(calls, 1) << "deactivation cancels delayed calls";
}

namespace {
WaitUntil UntilDone(std::shared_ptr<bool> done) {
  // The predicate holds its own shared copy, so the use count reveals a predicate that was leaked
  // or released twice.
  return WaitUntil{std::function<bool()>([done] { return *done; })};
}
struct OwningWaiter : Component {
  Routine Wait(std::shared_ptr<bool> done) { co_await UntilDone(done); }
};
}  // namespace

// A predicate that owns memory is released exactly once, whether the wait ends
// or its routine is destroyed while waiting.
TEST(RoutinePredicates, OwnedPredicateIsReleasedOnceWhenItsRoutineDies) {
  TestWorld tw;
  auto done = std::make_shared<bool>(false);
  auto* w = tw.Make("w")->AddComponent<OwningWaiter>();
  w->StartCoroutine(w->Wait(done));
  w->StartCoroutine(w->Wait(done));
  tw.StepFrames(2);
  EXPECT_GT(done.use_count(), 1);
  *done = true;
  tw.StepFrames(1);
  // The first two waits have ended by now. This one starts while the flag is true, but the flag is
  // cleared before the next frame checks it, so the routine is still waiting when its object is
  // destroyed.
  w->StartCoroutine(w->Wait(done));
  *done = false;
  tw.StepFrames(1);
  DestroyImmediate(w->gameObject());
  // Only the test's own pointer is left.
  EXPECT_EQ(done.use_count(), 1);
}
