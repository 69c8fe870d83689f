/*
 * Checks that a door opens and closes the way across a walled floor, both for planned paths and
 * for an agent walking there. DoorwayFloor builds the walls and the door, then the mesh; a test
 * moves or switches off the door, steps a frame so the change can take effect, and plans again.
 * The mesh is built once per floor, so the changes in the paths come from the door alone.
 */
#include <gtest/gtest.h>

#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/nav/nav_mesh_door.h"
#include "platform/engine/nav/nav_mesh_service.h"
#include "platform/engine/physics/physics.h"
#include "support/test_world.h"

using namespace bb;

namespace {

void LevelBox(const char* name, Vector3 pos, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<BoxCollider>(size)->navStatic = true;
}

// Fewer than two corners give 0. Counting from 1 avoids size() - 1 wrapping round on an empty
// path.
float PathLength(const NavMeshPath& p) {
  float sum = 0;
  for (size_t i = 1; i < p.corners.size(); ++i) sum += Vector3::Distance(p.corners[i - 1], p.corners[i]);
  return sum;
}

// A 30 x 30 m floor cut by a wall along z = 0 with a 2 m doorway at x = 0 and,
// when asked, a second, open gap at x = 10. The door stands in the doorway the
// way the level doors do: a slab from half a metre under the floor to 3.5 m up.
struct DoorwayFloor {
  TestWorld tw;
  GameObject* door = nullptr;
  explicit DoorwayFloor(bool secondGap) {
    LevelBox("floor", {0, -0.5f, 0}, {30, 1, 30});
    // Spans x = -15 to -1; the wall on the other side begins at x = 1, which leaves the doorway.
    LevelBox("wallLeft", {-8, 1, 0}, {14, 2, 1});
    if (secondGap) {
      // These two span x = 1 to 9 and 11 to 15, so the open gap is 2 m wide.
      LevelBox("wallMiddle", {5, 1, 0}, {8, 2, 1});
      LevelBox("wallRight", {13, 1, 0}, {4, 2, 1});
    } else {
      LevelBox("wallRight", {8, 1, 0}, {14, 2, 1});
    }
    door = GameObject::Create("Door");
    door->transform()->SetPosition({0, 1.5f, 0});
    // Unlike the level boxes, the slab is not marked navStatic.
    door->AddComponent<BoxCollider>(Vector3{2, 4, 0.4f});
    door->AddComponent<NavMeshDoor>();
    EXPECT_TRUE(NavMesh::Build());
    // Without polygons of its own the door would have nothing to block, and the tests below would
    // prove little.
    EXPECT_GT(NavMeshService::Get().DoorPolygonCount(door->GetComponent<NavMeshDoor>()), 0);
  }
  NavMeshPath Path() {
    NavMeshPath p;
    NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, ~0, p);
    return p;
  }
  // Measured from the closed position, not from where the door is now: Lift(4) puts the foot at
  // 3.5 m, Lift(0) shuts it.
  void Lift(float metres) { door->transform()->SetPosition({0, 1.5f + metres, 0}); }
};

TEST(NavMeshDoor, AClosedDoorCutsThePathAndAnOpenOneLetsItThrough) {
  DoorwayFloor f(false);
  EXPECT_TRUE(f.door->GetComponent<NavMeshDoor>()->blocking());
  EXPECT_EQ(f.Path().status, NavMeshPathStatus::PathPartial) << "the only way across is shut";
  // A partial path ends on the near side of the wall.
  EXPECT_LT(f.Path().corners.back().z, 0);
  f.Lift(4);
  f.tw.StepFrames(1);
  EXPECT_FALSE(f.door->GetComponent<NavMeshDoor>()->blocking());
  NavMeshPath open = f.Path();
  EXPECT_EQ(open.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(PathLength(open), 12, 0.5f) << "straight through the doorway";
  f.Lift(0);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.Path().status, NavMeshPathStatus::PathPartial) << "shut again";
}

TEST(NavMeshDoor, AClosedDoorSendsPathsRoundByAnotherGap) {
  DoorwayFloor f(true);
  NavMeshPath closed = f.Path();
  EXPECT_EQ(closed.status, NavMeshPathStatus::PathComplete);
  // By the gap's near edge at x = 9 the way is about 2 * sqrt(81 + 36) = 21.6 m, against 12 m
  // straight through.
  EXPECT_GT(PathLength(closed), 20) << "round by the gap at x = 10";
  f.Lift(4);
  f.tw.StepFrames(1);
  EXPECT_NEAR(PathLength(f.Path()), 12, 0.5f);
}

TEST(NavMeshDoor, BlocksWhileItHangsLowerThanAnAgent) {
  struct Case {
    const char* what;
    void (*change)(GameObject* door);
    bool blocks;
  };
  // The foot is the centre's height minus 2 m: 2.5 gives 0.5, 3.9 gives 1.9 and 4.1 gives 2.1, so
  // the clearance that lets a path through lies between 1.9 and 2.1 m. Slid to x = 3, the slab
  // covers 2 to 4, clear of the doorway.
  const Case cases[] = {
      {"closed", [](GameObject*) {}, true},
      {"lifted 1 m",
       [](GameObject* d) {
         d->transform()->SetPosition({0, 2.5f, 0});
       },
       true},
      {"foot 1.9 m over the floor",
       [](GameObject* d) {
         d->transform()->SetPosition({0, 3.9f, 0});
       },
       true},
      {"foot 2.1 m over the floor",
       [](GameObject* d) {
         d->transform()->SetPosition({0, 4.1f, 0});
       },
       false},
      {"slid aside",
       [](GameObject* d) {
         d->transform()->SetPosition({3, 1.5f, 0});
       },
       false},
      {"collider off", [](GameObject* d) { d->GetComponent<BoxCollider>()->SetEnabled(false); }, false},
      {"door hidden", [](GameObject* d) { d->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new floor for each case, so one case's change does not carry into the next.
    DoorwayFloor f(false);
    c.change(f.door);
    f.tw.StepFrames(1);
    EXPECT_EQ(f.Path().status, c.blocks ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
  }
}

TEST(NavMeshDoor, AnAgentWaitsAtAClosedDoorAndWalksOnOnceItOpens) {
  DoorwayFloor f(false);
  GameObject* go = GameObject::Create("skeleton");
  go->transform()->SetPosition({0, 0, -6});
  auto* agent = go->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  float furthest = -100;
  for (int i = 0; i < 60 * 8; ++i) {
    f.tw.StepFrames(1);
    furthest = std::max(furthest, go->transform()->position().z);
  }
  // The slab is 0.4 m thick, so its near face is at z = -0.2.
  EXPECT_LT(furthest, -0.2f) << "never into the closed doorway";
  EXPECT_GT(furthest, -2.0f) << "but up to it";
  // Waiting there, it has got as far as it can: it neither drifts nor keeps replanning the way it cannot go.
  const Vector3 waiting = go->transform()->position();
  float farthestLeft = 0;
  for (int i = 0; i < 60 * 2; ++i) {
    f.tw.StepFrames(1);
    // Keeps the largest value, so even a single frame with a longer way planned would show.
    farthestLeft = std::max(farthestLeft, agent->remainingDistance());
  }
  EXPECT_LT(farthestLeft, 0.5f);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), waiting), 0.1f);
  f.Lift(4);
  // The destination is not set again; the opened door alone sets the agent walking.
  f.tw.StepSeconds(8);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), {0, 0, 6}), 0.3f);
}

}  // namespace
