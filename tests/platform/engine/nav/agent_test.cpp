/*
 * Drives agents over a small built mesh and checks where they end up and what they did on the way.
 * The usual path is to build the floor, set a destination, step the world, then compare the
 * transform with the goal within a tolerance. A destination is set once and has to outlast
 * stopping, disabling, a move by game code and a mesh that arrives late.
 */
#include <gtest/gtest.h>

#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/physics.h"
#include "support/test_world.h"

using namespace bb;

namespace {

GameObject* LevelBox(const char* name, Vector3 pos, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  // The position is the box's centre: the floor at y = -0.5, 1 m thick, has its top at y = 0.
  go->AddComponent<BoxCollider>(size)->navStatic = true;
  return go;
}

// A 30 x 30 m floor with a wall across it at z = 0 from x = -15 to x = 5.
struct WalledFloor {
  TestWorld tw;
  WalledFloor() {
    LevelBox("floor", {0, -0.5f, 0}, {30, 1, 30});
    LevelBox("wall", {-5, 1, 0}, {20, 2, 1});
    EXPECT_TRUE(NavMesh::Build());
  }
  NavMeshAgent* Agent(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
};

// No left bound is needed, because the wall runs to the floor's edge at x = -15. The margin widens
// the other sides.
bool InsideWall(Vector3 p, float margin) { return p.x < 5 + margin && std::fabs(p.z) < 0.5f + margin; }

TEST(NavMeshAgent, WalksAroundAWallAndStopsWithinStoppingDistance) {
  WalledFloor f;
  NavMeshAgent* a = f.Agent("walker", {0, 0, -5});
  a->stoppingDistance = 1;
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  EXPECT_TRUE(a->hasPath());
  EXPECT_FALSE(a->pathPending());
  f.tw.StepFrames(1);
  // The straight line is 10 m; round the wall's end at x = 5 it is more than 14 m.
  EXPECT_GT(a->remainingDistance(), 10.5f);  // around the wall, not straight through

  bool touchedWall = false;
  float maxX = -100;
  for (int i = 0; i < 64 * 15; ++i) {
    f.tw.StepFrames(1);
    Vector3 p = a->transform()->position();
    // Half the radius is the tolerance for passing the corner closely; the centre may not come
    // nearer than that.
    touchedWall |= InsideWall(p, a->radius * 0.5f);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_FALSE(touchedWall);
  EXPECT_GT(maxX, 5.0f);
  Vector3 end = a->transform()->position();
  float d = Vector3::Distance(end, {0, 0, 5});
  EXPECT_LE(d, 1.1f);
  EXPECT_GT(d, 0.5f);  // stopped early, not at the point
  EXPECT_LE(a->remainingDistance(), 1.1f);
  EXPECT_LT(a->velocity().magnitude(), 0.05f);
  EXPECT_NEAR(end.y, 0, 0.25f);
}

TEST(NavMeshAgent, TwoAgentsSwappingPlacesDoNotOverlap) {
  WalledFloor f;
  NavMeshAgent* a = f.Agent("a", {-4, 0, 8});
  NavMeshAgent* b = f.Agent("b", {4, 0, 8});
  a->SetDestination({4, 0, 8});
  b->SetDestination({-4, 0, 8});
  float closest = 100;
  for (int i = 0; i < 64 * 10; ++i) {
    f.tw.StepFrames(1);
    // Taken after every frame, since the two are nearest midway and far apart again at the end.
    // The centres may close to 85% of the summed radii.
    closest = std::min(closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
  }
  EXPECT_GT(closest, (a->radius + b->radius) * 0.85f);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {4, 0, 8}), 0.5f);
  EXPECT_LT(Vector3::Distance(b->transform()->position(), {-4, 0, 8}), 0.5f);
}

TEST(NavMeshAgent, DisabledAgentFreezesAndResumesWhenEnabled) {
  WalledFloor f;
  NavMeshAgent* a = f.Agent("walker", {8, 0, -10});
  a->SetDestination({8, 0, 10});
  f.tw.StepSeconds(1);
  a->SetEnabled(false);
  Vector3 frozen = a->transform()->position();
  f.tw.StepSeconds(2);
  // Exact equality: a disabled agent may not move at all, not even to brake.
  EXPECT_EQ(a->transform()->position(), frozen);
  a->SetEnabled(true);
  f.tw.StepSeconds(10);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {8, 0, 10}), 0.3f);
}

TEST(NavMeshAgent, StopResumeAndFrozenTime) {
  WalledFloor f;
  NavMeshAgent* a = f.Agent("walker", {8, 0, -10});
  a->SetDestination({8, 0, 10});
  f.tw.StepSeconds(1);
  a->SetIsStopped(true);
  f.tw.StepSeconds(1);  // braking
  Vector3 held = a->transform()->position();
  f.tw.StepSeconds(1);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), held), 0.05f);
  // Stopping holds the agent but keeps the path, so clearing the flag is enough to send it on.
  EXPECT_TRUE(a->hasPath());

  a->SetIsStopped(false);
  Time::timeScale = 0;
  f.tw.StepSeconds(2);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), held), 0.05f);
  // The agent was already released above, so only the zero time scale held it; at 1 it walks
  // again.
  Time::timeScale = 1;
  f.tw.StepSeconds(8);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {8, 0, 10}), 0.3f);
}

TEST(NavMeshAgent, MovedByGameCodeWalksOnFromThere) {
  WalledFloor f;
  NavMeshAgent* a = f.Agent("walker", {8, 0, -10});
  a->SetDestination({8, 0, 10});
  f.tw.StepFrames(5);
  a->transform()->SetPosition({-10, 0, 8});  // a pool respawn, say
  f.tw.StepFrames(1);
  // The agent has to take over the new position; one that kept its own would pull the transform
  // back towards z = -10.
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {-10, 0, 8}), 0.2f);
  f.tw.StepSeconds(10);
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {8, 0, 10}), 0.3f);

  EXPECT_TRUE(a->Warp({0, 0, -10}));
  EXPECT_LT(Vector3::Distance(a->transform()->position(), {0, 0, -10}), 0.05f);
  // The floor ends at 15 m on each axis, so this point lies 85 m beyond it in both x and z.
  EXPECT_FALSE(a->Warp({100, 0, 100}));  // far off the mesh
}

TEST(NavMeshAgent, AgentsWaitForAMesh) {
  // A bare TestWorld, because WalledFloor would build the mesh in its constructor.
  TestWorld tw;
  GameObject* go = GameObject::Create("early");
  go->transform()->SetPosition({0, 0, -5});
  auto* a = go->AddComponent<NavMeshAgent>();
  EXPECT_TRUE(a->SetDestination({0, 0, 5}));
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(go->transform()->position(), Vector3(0, 0, -5));
  LevelBox("floor", {0, -0.5f, 0}, {30, 1, 30});
  ASSERT_TRUE(NavMesh::Build());
  // Holds right after Build, before another frame is stepped.
  EXPECT_TRUE(a->isOnNavMesh());
  tw.StepSeconds(6);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), {0, 0, 5}), 0.3f);
}

}  // namespace
