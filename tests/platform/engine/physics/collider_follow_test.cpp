// Rays see a collider where its whole parent chain puts it: the world refreshes
// only the colliders whose chain changed, so a change above the collider's own
// transform must still reach it.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

using namespace bb;
using namespace bb::testing;

namespace {
struct Chain {
  Transform* grand;
  Transform* parent;
  Transform* leaf;  // a 1 m box 5 m ahead of the origin
  Transform* other;
  Transform* bystander;  // an unrelated box far away
};

struct FollowCase {
  const char* name;
  std::function<void(Chain&)> change;
  Vector3 direction;
  float distance;
};
}  // namespace

TEST(ColliderFollowsItsChain, RaysSeeChangesMadeAboveTheCollider) {
  const FollowCase cases[] = {
      {"grandparent moved",
       [](Chain& c) {
         c.grand->SetPosition({0, 0, 2});
       },
       {0, 0, 1},
       6.5f},
      {"parent moved locally",
       [](Chain& c) {
         c.parent->SetLocalPosition({0, 0, -1});
       },
       {0, 0, 1},
       3.5f},
      {"grandparent turned", [](Chain& c) { c.grand->SetRotation(Quaternion::Euler(0, 180, 0)); }, {0, 0, -1}, 4.5f},
      {"grandparent scaled",
       [](Chain& c) {
         c.grand->SetLocalScale({1, 1, 2});
       },
       {0, 0, 1},
       9.0f},
      {"re-parented, local pose kept", [](Chain& c) { c.leaf->SetParent(c.other, false); }, {0, 0, 1}, 7.5f},
      {"only a bystander moved",
       [](Chain& c) {
         c.bystander->SetPosition({40, 0, 0});
       },
       {0, 0, 1},
       4.5f},
  };
  for (const FollowCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    TestWorld tw;
    Chain c{};
    c.grand = GameObject::Create("grand")->transform();
    c.parent = GameObject::Create("parent", c.grand)->transform();
    GameObject* leaf = GameObject::Create("leaf", c.parent);
    leaf->transform()->SetLocalPosition({0, 0, 5});
    leaf->AddComponent<BoxCollider>(Vector3{1, 1, 1});
    c.leaf = leaf->transform();
    c.other = GameObject::Create("other")->transform();
    c.other->SetPosition({0, 0, 3});
    c.bystander = MakeBox("bystander", {30, 0, 0}, {1, 1, 1})->transform();
    tw.StepFrames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // A refresh in which the chain did not change, then the change itself.
    c.bystander->SetPosition({31, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    fc.change(c);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, fc.direction, hit));
    EXPECT_NEAR(hit.distance, fc.distance, 1e-3f);
    EXPECT_EQ(hit.transform(), c.leaf);
    // And it holds through a frame.
    tw.StepFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, fc.direction, hit));
    EXPECT_NEAR(hit.distance, fc.distance, 1e-3f);
  }
}
