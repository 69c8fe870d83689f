/*
 * Builds navigation meshes from box colliders and checks the paths, the sampled points and the
 * mesh's life across scene loads. A test first lays out its boxes in a fresh TestWorld, then calls
 * Build or loads a registered scene, and only then queries. The mesh is reached through static
 * NavMesh calls, so the tests hold no mesh object of their own.
 */
#include <gtest/gtest.h>

#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/physics/physics.h"
#include "support/test_world.h"

using namespace bb;

namespace {

GameObject* LevelBox(const char* name, Vector3 pos, Vector3 size, bool nav = true) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<BoxCollider>(size)->navStatic = nav;
  return go;
}

// The floor's top is at y = 0 and spans -15 to 15 in x and z. The wall spans x from -15 to 5,
// flush with the floor's edge, so the only way past it is round its end at x = 5.
void BuildWalledFloor() {
  LevelBox("floor", {0, -0.5f, 0}, {30, 1, 30});
  LevelBox("wall", {-5, 1, 0}, {20, 2, 1});
}

TEST(NavMesh, PathGoesAroundTheWall) {
  TestWorld tw;
  BuildWalledFloor();
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_GT(NavMesh::polygonCount(), 0);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, ~0, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Start, at least one bend and end; two corners would mean a straight line through the wall.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().z, -5, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.3f);
  bool aroundTheEnd = false;
  for (auto& c : path.corners) aroundTheEnd |= c.x > 5;
  EXPECT_TRUE(aroundTheEnd);
}

TEST(NavMesh, UnmarkedGeometryIsIgnoredAndIslandsArePartial) {
  TestWorld tw;
  LevelBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  LevelBox("island", {30, -0.5f, 0}, {10, 1, 10});
  LevelBox("crate", {0, 0.5f, 0}, {2, 1, 2}, false);  // not marked: agents walk through it
  ASSERT_TRUE(NavMesh::Build());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 0}, ~0, path));
  EXPECT_EQ(path.corners.size(), 2u);  // straight through the unmarked crate
  // The floor ends at x = 5 and the island begins at x = 25, so the path can get no further than
  // the floor's edge.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {30, 0, 0}, ~0, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_LT(path.corners.back().x, 5.1f);
  EXPECT_FALSE(NavMesh::CalculatePath({100, 0, 100}, {0, 0, 0}, ~0, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST(NavMesh, SamplePosition) {
  TestWorld tw;
  BuildWalledFloor();
  ASSERT_TRUE(NavMesh::Build());
  struct Case {
    Vector3 source;
    float maxDistance;
    bool hit;
  };
  const Case cases[] = {
      {{3, 1, 3}, 2, true},       // above the floor
      {{3, 1, 3}, 0.5f, false},   // the floor is further than that
      {{-5, 2.5f, 0}, 1, false},  // on top of the wall: too narrow to stand on
      {{50, 0, 50}, 5, false},    // off the map
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.hit) << c.source.x << "," << c.source.z;
    if (c.hit) {
      EXPECT_NEAR(hit.position.y, 0, 0.25f);
      EXPECT_NEAR(hit.position.x, c.source.x, 0.1f);
      // Compared with the returned point, not with a fixed 1, because the mesh height may be off
      // by up to 0.25.
      EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
    }
  }
}

TEST(NavMesh, BuiltWhenASceneLoadsAndKeptWhenARebuildFails) {
  TestWorld tw;
  SceneManager::Register("NavTestLevel", [] { BuildWalledFloor(); });
  SceneManager::Register("NavTestMenu", [] { GameObject::Create("menu"); });
  ASSERT_TRUE(tw.LoadScene("NavTestLevel"));
  EXPECT_TRUE(NavMesh::IsBuilt());
  int polys = NavMesh::polygonCount();

  for (auto* c : FindObjectsOfType<BoxCollider>()) c->navStatic = false;
  EXPECT_FALSE(NavMesh::Build());
  EXPECT_TRUE(tw.Logged("NavMesh: no geometry marked navStatic, the previous mesh stays"));
  EXPECT_EQ(NavMesh::polygonCount(), polys);

  // The failed rebuild above logged a NavMesh line, which the loop below would otherwise find.
  Debug::ClearCaptured();
  ASSERT_TRUE(tw.LoadScene("NavTestMenu"));
  EXPECT_FALSE(NavMesh::IsBuilt());
  for (auto& line : Debug::Captured())  // a scene without walkable ground is normal
    EXPECT_EQ(line.text.find("NavMesh"), std::string::npos) << line.text;
}

}  // namespace
