// Holes left by the player's shots: on the surface, facing out of it, never more than the cap,
// and a reused disc starts its life over.
#include "game/combat/bullet_holes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/render/mesh_renderer.h"
#include "support/test_world.h"

using namespace bb;

namespace {

struct Holes : ::testing::Test {
  TestWorld tw;
  BulletHoles* holes = nullptr;
  void SetUp() override { holes = GameObject::Create("holes")->AddComponent<BulletHoles>(); }
};

}  // namespace

TEST_F(Holes, ADiscSitsJustOffItsSurfaceFacingAlongTheNormal) {
  const Vector3 normals[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, Vector3{1, 1, 0}.normalized()};
  for (const Vector3& n : normals) {
    const Vector3 point{2, 1, -3};
    holes->Leave(point, n);
    Transform* hole = holes->Hole(0);
    for (int i = 1; i < BulletHoles::kCap; ++i)
      if (holes->Hole(i)->gameObject()->activeSelf()) hole = holes->Hole(i);
    const Vector3 off = hole->position() - point;
    EXPECT_GT(Vector3::Dot(off, n), 0.0f) << "in front of the surface";
    EXPECT_LT(off.magnitude(), 0.01f) << "and on it";
    EXPECT_GT(Vector3::Dot(hole->up(), n), 0.999f) << "its face turned along the normal";
    for (int i = 0; i < BulletHoles::kCap; ++i) holes->Hole(i)->gameObject()->SetActive(false);
  }
}

TEST_F(Holes, NeverMoreThanTheCapAndTheOldestIsReusedFromTheStart) {
  for (int i = 0; i < BulletHoles::kCap; ++i) holes->Leave({static_cast<float>(i), 0, 0}, {0, 1, 0});
  EXPECT_EQ(holes->Shown(), BulletHoles::kCap);
  tw.StepSeconds(holes->holdSeconds + holes->fadeSeconds * 0.5f);
  const float faded = holes->Hole(0)->localScale().x;
  EXPECT_LT(faded, holes->radius * 2 * 0.75f) << "shrinking after its hold";
  // One more: the oldest disc is taken, moved and grown back to full size; the count stays.
  holes->Leave({100, 0, 0}, {0, 1, 0});
  EXPECT_EQ(holes->Shown(), BulletHoles::kCap);
  EXPECT_NEAR(holes->Hole(0)->position().x, 100, 0.01f);
  EXPECT_FLOAT_EQ(holes->Hole(0)->localScale().x, holes->radius * 2);
  tw.StepSeconds(holes->fadeSeconds);
  EXPECT_EQ(holes->Shown(), 1) << "the others are gone, the fresh one stays";
  EXPECT_TRUE(holes->Hole(0)->gameObject()->activeSelf());
}

// A crate (a unit box, here scaled and turned) that breaks takes its holes with it; those on the
// wall behind it stay.
TEST_F(Holes, ABrokenCrateTakesOnlyItsOwnHoles) {
  Transform* crate = GameObject::Create("crate")->transform();
  crate->SetPositionAndRotation({5, 0.5f, 0}, Quaternion::Euler(0, 45, 0));
  holes->Leave(crate->TransformPoint({0, 0, -0.5f}), crate->rotation() * Vector3{0, 0, -1});
  holes->Leave(crate->TransformPoint({0, 0.5f, 0}), {0, 1, 0});
  holes->Leave({5, 0.5f, 1.2f}, {0, 0, -1});  // the wall a little behind it
  ASSERT_EQ(holes->Shown(), 3);
  holes->ClearOn(*crate);
  EXPECT_EQ(holes->Shown(), 1);
  EXPECT_TRUE(holes->Hole(2)->gameObject()->activeSelf());
}

// A scorch lies under any hole at the same spot, keeps its soot for its hold, thins to nothing and
// goes; its ring is reused oldest first like the holes', and a breaking crate takes its scorches too.
TEST_F(Holes, AScorchSitsUnderTheHoleThinsAwayAndGoesWithItsCrate) {
  const Vector3 point{1, 2, 3}, normal{0, 0, -1};
  holes->Leave(point, normal);
  holes->Scorch(point, normal);
  Transform* hole = holes->Hole(0);
  Transform* scorch = holes->ScorchMark(0);
  const float holeOff = Vector3::Dot(hole->position() - point, normal);
  const float scorchOff = Vector3::Dot(scorch->position() - point, normal);
  EXPECT_GT(scorchOff, 0.0f) << "in front of the surface";
  EXPECT_LT(scorchOff, holeOff) << "under the hole";
  EXPECT_GT(Vector3::Dot(scorch->up(), normal), 0.999f);
  EXPECT_GT(scorch->localScale().x, hole->localScale().x * 2) << "wider than the hole";

  auto alpha = [&] { return scorch->GetComponent<MeshRenderer>()->color.a; };
  const float full = alpha();
  tw.StepSeconds(holes->scorchHoldSeconds * 0.9f);
  EXPECT_FLOAT_EQ(alpha(), full) << "full soot while it holds";
  tw.StepSeconds(holes->scorchHoldSeconds * 0.1f + holes->scorchFadeSeconds * 0.5f);
  EXPECT_LT(alpha(), full * 0.75f);
  EXPECT_GT(alpha(), 0.0f);
  tw.StepSeconds(holes->scorchFadeSeconds * 0.6f);
  EXPECT_EQ(holes->ScorchesShown(), 0);

  for (int i = 0; i < BulletHoles::kScorchCap + 1; ++i) holes->Scorch({static_cast<float>(i), 0, 0}, {0, 1, 0});
  EXPECT_EQ(holes->ScorchesShown(), BulletHoles::kScorchCap);
  int atFirst = 0, atLast = 0;
  for (int i = 0; i < BulletHoles::kScorchCap; ++i) {
    const float x = holes->ScorchMark(i)->position().x;
    atFirst += std::abs(x) < 0.01f;
    if (std::abs(x - BulletHoles::kScorchCap) < 0.01f) {
      ++atLast;
      EXPECT_FLOAT_EQ(holes->ScorchMark(i)->GetComponent<MeshRenderer>()->color.a, full) << "a fresh one starts full";
    }
  }
  EXPECT_EQ(atFirst, 0) << "the oldest was taken";
  EXPECT_EQ(atLast, 1);

  Transform* crate = GameObject::Create("crate")->transform();
  crate->SetPosition({3, -0.5f, 0});
  holes->ClearOn(*crate);
  EXPECT_EQ(holes->ScorchesShown(), BulletHoles::kScorchCap - 1) << "the one on the crate's top";
}
