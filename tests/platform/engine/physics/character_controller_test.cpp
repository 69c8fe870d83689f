/*
 * Walks a CharacterController around a small room and checks where it ends up. Each test makes its
 * own Room, places the character if the start matters, and drives it through Walk, which supplies
 * gravity itself and pairs every Move with one stepped frame.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace bb;
using namespace bb::testing;

namespace {

// A floor at y = 0, a wall across +Z at z = 5, a 0.2 m step and a 1 m block.
struct Room {
  TestWorld tw;
  CharacterController* cc;
  Room() {
    MakeBox("floor", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox("wall", {0, 1.5f, 5.5f}, {40, 3, 1});
    MakeBox("step", {-10, 0.1f, 0}, {4, 0.2f, 40});
    MakeBox("block", {10, 0.5f, 0}, {4, 1, 40});
    GameObject* player = GameObject::Create("player");
    player->transform()->SetPosition({0, 0.05f, 0});
    cc = player->AddComponent<CharacterController>();
    // The centre sits 1 m above the transform, so the position the tests read is at the feet: y is
    // about 0 on the floor.
    cc->SetCenter({0, 1, 0});
  }
  Vector3 pos() const { return cc->transform()->position(); }
  // Walks with gravity for `seconds` at `velocity`.
  void Walk(Vector3 velocity, float seconds) {
    float fall = 0;
    for (float t = 0; t < seconds; t += tw.fixedDelta()) {
      // On the ground a steady 1 m/s downward keeps the character pressed to the floor; in the air
      // the speed builds up, starting from 0 in each Walk.
      fall = cc->isGrounded() ? -1.0f : fall - 9.81f * tw.fixedDelta();
      cc->Move((velocity + Vector3{0, fall, 0}) * tw.fixedDelta());
      tw.StepFrames(1);
    }
  }
};

TEST(CharacterController, LandsAndStaysGrounded) {
  Room r;
  r.Walk({}, 0.5f);
  EXPECT_TRUE(r.cc->isGrounded());
  EXPECT_NEAR(r.pos().y, 0, 0.05f);
  r.Walk({}, 1);
  EXPECT_NEAR(r.pos().y, 0, 0.05f);  // no sinking, no creeping
}

TEST(CharacterController, SlidesAlongAWall) {
  Room r;
  r.Walk({}, 0.2f);
  // Unobstructed this would cover 4 m in x and 8 m in z; the wall's face at z = 5 stops z one
  // radius (0.5) short.
  r.Walk({2, 0, 4}, 2);  // diagonally into the wall
  EXPECT_NEAR(r.pos().z, 5 - 0.5f, 0.06f);
  EXPECT_GT(r.pos().x, 3.0f);  // kept sliding sideways
  EXPECT_TRUE(r.cc->collisionFlags() & CollisionSides);
  EXPECT_TRUE(r.cc->isGrounded());
}

TEST(CharacterController, ClimbsLowStepsButNotBlocks) {
  Room r;
  r.Walk({}, 0.2f);
  r.Walk({-4, 0, 0}, 2.5f);
  EXPECT_LT(r.pos().x, -8.5f);
  EXPECT_NEAR(r.pos().y, 0.2f, 0.05f);

  Room r2;
  r2.Walk({}, 0.2f);
  // 10 m of travel is asked for, but the block's side is at x = 8.
  r2.Walk({4, 0, 0}, 2.5f);
  EXPECT_NEAR(r2.pos().x, 8 - 0.5f, 0.06f);
  EXPECT_NEAR(r2.pos().y, 0, 0.05f);
}

TEST(CharacterController, FallsOffALedge) {
  Room r;
  r.cc->transform()->SetPosition({10, 1.05f, 0});  // on the block
  r.Walk({}, 0.3f);
  EXPECT_NEAR(r.pos().y, 1, 0.05f);
  // The block ends at x = 8, so this 6 m walk leaves it after about 2 m.
  r.Walk({-4, 0, 0}, 1.5f);
  EXPECT_LT(r.pos().x, 7);
  EXPECT_NEAR(r.pos().y, 0, 0.05f);
}

TEST(CharacterController, PushedOutOfGeometryItStartsIn) {
  Room r;
  r.cc->transform()->SetPosition({0, -0.4f, 0});  // half a metre into the floor
  r.Walk({}, 0.3f);
  EXPECT_NEAR(r.pos().y, 0, 0.06f);
}

TEST(CharacterController, IsHitByRaysAndTouchesTriggers) {
  Room r;
  GameObject* zone = MakeBox("zone", {0, 1, 3}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* log = zone->AddComponent<TriggerLog>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, r.cc);
  r.Walk({0, 0, 3}, 1);
  EXPECT_EQ(log->enters, 1);
}

}  // namespace
