/*
 * Steps a small world through game time to check three level props: doors that open on a timer, a
 * platform started by a call, and a set of objects hidden on re-enable. Where a component needs
 * other objects, its fields are filled inside a BuildScope, and the checks begin after that scope
 * has closed.
 */
#include <gtest/gtest.h>

#include "game/combat/bridge_level_door_set.h"
#include "game/combat/tovo_mace_set.h"
#include "game/combat/tovo_moving_platform.h"
#include "support/test_world.h"

using namespace bb;

namespace {

MovingPlatform* Door(TestWorld& tw, int n) {
  GameObject* go = tw.Make("door" + std::to_string(n));
  auto* p = go->AddComponent<MovingPlatform>();
  p->waypoints = {{0, 0, 0}, {0, 5, 0}};
  return p;
}

TEST(BridgeLevelDoorSetTest, DoorNStartsAfterFiveTimesNSecondsOfGameTime) {
  TestWorld tw;
  MovingPlatform* doors[5];
  BridgeLevelDoorSet* set = nullptr;
  {
    BuildScope scope;
    for (int i = 0; i < 5; ++i) doors[i] = Door(tw, i + 1);
    set = tw.Make("doorSet")->AddComponent<BridgeLevelDoorSet>();
    set->Door1MovingPlatform = doors[0];
    set->Door2MovingPlatform = doors[1];
    set->Door3MovingPlatform = doors[2];
    set->Door4MovingPlatform = doors[3];
    set->Door5MovingPlatform = doors[4];
  }
  // A door that has finished its run no longer moves, so one past waypoint 0 counts as started
  // too.
  auto started = [&] {
    int n = 0;
    for (MovingPlatform* d : doors) n += (d->isMoving() || d->currentWaypoint() != 0) ? 1 : 0;
    return n;
  };
  tw.StepSeconds(4.9f);
  EXPECT_EQ(started(), 0);
  tw.StepSeconds(0.2f);
  EXPECT_EQ(started(), 1);
  EXPECT_TRUE(doors[0]->isMoving());

  Time::timeScale = 0;  // a pause holds the next door
  tw.StepSeconds(10);
  EXPECT_EQ(started(), 1);
  // The 10 s under pause add nothing: game time is still 5.1 s here, reaches 9.9 s with one door
  // started, passes 10 s for the second, and ends at 25.2 s, just past the fifth door's 25 s.
  Time::timeScale = 1;
  tw.StepSeconds(4.8f);
  EXPECT_EQ(started(), 1);
  tw.StepSeconds(0.3f);
  EXPECT_EQ(started(), 2);
  tw.StepSeconds(15);
  EXPECT_EQ(started(), 5);
}

TEST(TovoMovingPlatformTest, OnMoveDoorStartsItsPlatform) {
  TestWorld tw;
  GameObject* go = tw.Make("door");
  auto* p = go->AddComponent<MovingPlatform>();
  p->waypoints = {{0, 0, 0}, {0, 5, 0}};
  auto* t = go->AddComponent<Tovo_MovingPlatform>();
  EXPECT_FALSE(p->isMoving());
  t->OnMoveDoor();
  EXPECT_TRUE(p->isMoving());
}

TEST(TovoMaceSetTest, FirstEnableKeepsTheObjectsLaterOnesHideThem) {
  TestWorld tw;
  GameObject* a = tw.Make("mace1");
  GameObject* b = tw.Make("mace2");
  Tovo_MaceSet* set = nullptr;
  GameObject* holder = nullptr;
  {
    BuildScope scope;
    holder = tw.Make("maceSet");
    set = holder->AddComponent<Tovo_MaceSet>();
    // The null entry makes both enables run over a slot with no object.
    set->Weapons = {a, b, nullptr};
  }
  EXPECT_FALSE(set->firstTime_b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

}  // namespace
