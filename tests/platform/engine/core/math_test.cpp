/*
 * Pins down the conventions that other code builds on: which way rotations turn, how parenting
 * treats poses and child order, which ends a random range includes, and how layer names become
 * bits. Vector results are compared with a tolerance, because rotations go through rounded
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/engine.h"
#include "support/test_world.h"

using namespace bb;

static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRoundTripsAndRotatesInEngineConvention) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::forward(), Vector3::up());
  // Different angle triples can describe one rotation, so the round trip is judged by the angle
  // between the two quaternions and not by comparing the triples.
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 200, 5}, Vector3{45, 0, 270}}) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f);
  }
}

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
  Vector3 d = Vector3{1, 2, -3}.normalized();
  ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d);
  // Looking straight up leaves the roll undetermined, yet forward must still land on the
  // direction.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Math, TruncateCutsToHundredthsWithoutRounding) {
  EXPECT_FLOAT_EQ(Mathf::Truncate2(0.129f), 0.12f);
  // A value already on a hundredth must stay there and not slip to 0.29 through float error.
  EXPECT_FLOAT_EQ(Mathf::Truncate2(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Mathf::Truncate2(0.999f), 0.99f);
  EXPECT_FLOAT_EQ(Mathf::Truncate2(1.0f), 1.0f);
}

TEST(Transforms, ParentingKeepsWorldPoseOrNot) {
  TestWorld tw;
  auto* p = tw.Make("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto* c = tw.Make("c");
  c->transform()->SetPosition({0, 0, 5});
  c->transform()->SetParent(p->transform());
  ExpectNear(c->transform()->position(), {0, 0, 5});
  auto* d = tw.Make("d");
  d->transform()->SetLocalPosition({0, 0, 1});
  // With false the local pose is kept: (0, 0, 1) turned by the parent's 90 degrees becomes (1, 0,
  // 0), and adding the parent's (10, 0, 0) gives (11, 0, 0).
  d->transform()->SetParent(p->transform(), false);
  ExpectNear(d->transform()->position(), {11, 0, 0});
  EXPECT_EQ(d->transform()->GetSiblingIndex(), 1);
  d->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), d->transform());
}

// Children stay in order while the first one keeps leaving (as a pool hands
// out its oldest copy) and others join at the back.
TEST(Transforms, ChildrenKeepTheirOrderAsTheFirstKeepsLeaving) {
  TestWorld tw;
  Transform* pool = tw.Make("pool")->transform();
  std::vector<Transform*> expected;
  for (int i = 0; i < 40; ++i) {
    expected.push_back(tw.Make("c" + std::to_string(i), pool)->transform());
  }
  // In 34 of the 100 rounds a second child leaves for good, so 40 shrink to 6. In round 99 six
  // remain once the first is out, and index 5 is just valid; raising the round count past 102
  // needs more children.
  for (int round = 0; round < 100; ++round) {
    Transform* first = pool->GetChild(0);
    ASSERT_EQ(first, expected.front()) << round;
    first->SetParent(nullptr);
    expected.erase(expected.begin());
    if (round % 3 == 0) {  // one from the middle leaves too
      expected[5]->SetParent(nullptr);
      expected.erase(expected.begin() + 5);
    }
    first->SetParent(pool);
    expected.push_back(first);
    ASSERT_EQ(pool->childCount(), static_cast<int>(expected.size())) << round;
    auto now = pool->children();
    ASSERT_TRUE(std::equal(now.begin(), now.end(), expected.begin(), expected.end())) << round;
    EXPECT_EQ(expected.back()->GetSiblingIndex(), static_cast<int>(expected.size()) - 1);
  }
  expected.back()->SetSiblingIndex(0);
  EXPECT_EQ(pool->GetChild(0), expected.back());
  EXPECT_EQ(pool->GetChild(1), expected.front());
}

TEST(RandomRanges, EndsAndEmptyRanges) {
  // The fixed seed makes the draws repeatable, and 2000 of them over three values are ample to hit
  // both ends.
  Random::InitState(7);
  bool lo = false, hi = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::RangeInt(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    lo |= v == 1;
    hi |= v == 3;
    int e = Random::RangeIntExclusive(0, 3);
    ASSERT_LT(e, 3);
  }
  EXPECT_TRUE(lo && hi);
  // An empty range yields its lower bound.
  EXPECT_EQ(Random::RangeIntExclusive(0, 0), 0);
  EXPECT_EQ(Random::RangeIntExclusive(5, 5), 5);
}

TEST(Layers, MasksFromNames) {
  LayerMask::Define(8, "Enemy");
  LayerMask::Define(9, "Ragdoll");
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Ragdoll"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
}
