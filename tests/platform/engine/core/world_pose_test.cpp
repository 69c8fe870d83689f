// World poses are kept between reads; after any mix of changes anywhere in a
// hierarchy they must equal, to the bit, what the parent chain gives when
// worked out from the local values.
#include <gtest/gtest.h>

#include <cstring>

#include "support/test_world.h"

using namespace bb;

namespace {

// Holds one world pose as recomputed by the test. Its scale is the componentwise product down the
// chain, which is what lossyScale() is compared with.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// The chain worked out from scratch, root first.
Pose FromLocals(const Transform* t) {
  // A root's local values are its world values; this ends the recursion.
  if (!t->parent()) return {t->localPosition(), t->localRotation(), t->localScale()};
  Pose p = FromLocals(t->parent());
  // Scale comes first, then rotation, then the parent's position. With an unrotated parent at (1,
  // 2, 3) scaled (2, 0.5, 1), a child at local (1, 2, 0) lands on (3, 3, 3). The rotation is
  // normalized at each level, not once at the end. Results are compared bit by bit, so regrouping
  // this arithmetic can change the last digit and fail the tests.
  return {p.position + p.rotation * Vector3::Scale(p.scale, t->localPosition()),
          (p.rotation * t->localRotation()).normalized(), Vector3::Scale(p.scale, t->localScale())};
}

// Stricter than ==: memcmp tells 0.0 from -0.0 and accepts a NaN with the same bits. It also
// compares padding, so T must have none.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Reading every pose here also means the next change meets poses that have already been read,
// which is when a stale one would show. An ASSERT leaves only this helper, so the calling loop
// goes on to its next step.
void ExpectExact(const std::vector<Transform*>& all, int step) {
  for (Transform* t : all) {
    Pose want = FromLocals(t);
    ASSERT_TRUE(SameBits(t->position(), want.position)) << "step " << step << " " << t->gameObject()->name;
    ASSERT_TRUE(SameBits(t->rotation(), want.rotation)) << "step " << step << " " << t->gameObject()->name;
    ASSERT_TRUE(SameBits(t->lossyScale(), want.scale)) << "step " << step << " " << t->gameObject()->name;
  }
}

// A braced list is evaluated left to right, so x, y and z take their random numbers in that order.
Vector3 AnyVector(float range) {
  return {Random::RangeFloat(-range, range), Random::RangeFloat(-range, range), Random::RangeFloat(-range, range)};
}

}  // namespace

TEST(WorldPose, MatchesTheChainAfterRandomChangesAnywhere) {
  TestWorld tw;
  std::vector<Transform*> all;
  for (int i = 0; i < 24; ++i) {
    // Indices 0, 5, 10, 15 and 20 start as roots, giving five trees. The others hang under an
    // earlier transform, so the starting hierarchy cannot contain a cycle.
    Transform* parent =
        all.empty() || i % 5 == 0 ? nullptr : all[Random::RangeIntExclusive(0, static_cast<int>(all.size()))];
    all.push_back(tw.Make("t" + std::to_string(i), parent)->transform());
    all.back()->SetLocalPosition(AnyVector(3));
    all.back()->SetLocalRotation(Quaternion::Euler(AnyVector(180)));
  }
  for (int step = 0; step < 600; ++step) {
    Transform* t = all[Random::RangeIntExclusive(0, static_cast<int>(all.size()))];
    // Read first (a read must not keep a pose that a later change makes stale).
    (void)all[Random::RangeIntExclusive(0, static_cast<int>(all.size()))]->position();
    // The draw counts on an inclusive upper bound: 10 has no case of its own and reaches default,
    // which detaches t. RangeIntExclusive, used for indices, must stop before its bound.
    switch (Random::RangeInt(0, 10)) {
      case 0: t->SetLocalPosition(AnyVector(3)); break;
      case 1: t->SetPosition(AnyVector(10)); break;
      case 2: t->SetLocalRotation(Quaternion::Euler(AnyVector(180))); break;
      case 3: t->SetRotation(Quaternion::Euler(AnyVector(180))); break;
      // Factors drawn here stay well away from zero, since a world position cannot be turned back
      // into a local one under a zero scale.
      case 4: t->SetLocalScale({Random::RangeFloat(0.5f, 2), Random::RangeFloat(0.5f, 2), 1}); break;
      case 5: t->Rotate(AnyVector(30), Random::RangeInt(0, 1) ? Space::Self : Space::World); break;
      case 6: t->Translate(AnyVector(1), Random::RangeInt(0, 1) ? Space::Self : Space::World); break;
      case 7: t->LookAt(AnyVector(10)); break;
      case 8:
        // The drawn parent may be t itself or one of its descendants. FromLocals ends only if such
        // a request leaves no cycle in the hierarchy.
        t->SetParent(Random::RangeInt(0, 3) ? all[Random::RangeIntExclusive(0, static_cast<int>(all.size()))] : nullptr,
                     Random::RangeInt(0, 1) == 1);
        break;
      case 9:
        t->SetParentAndPose(
            Random::RangeInt(0, 3) ? all[Random::RangeIntExclusive(0, static_cast<int>(all.size()))] : nullptr,
            AnyVector(10), Quaternion::Euler(AnyVector(180)));
        break;
      default: t->SetParent(nullptr); break;
    }
    // Checking after every single change lets the step number in a failure point at the change
    // that caused it.
    ExpectExact(all, step);
  }
}

// Handlers that read poses while a re-parent is under way (an object enabled by it).
struct ReadsPoseOnEnable : Component {
  // Null until the test sets it; an enable before that records nothing.
  Transform* watched = nullptr;
  // Keeps the position as it was at the moment of the callback, so the test can look at it after
  // SetParent has returned.
  Vector3 seen;
  void OnEnable() override {
    if (watched) seen = watched->position();
  }
};

TEST(WorldPose, ReadDuringAReparentSeesTheNewParent) {
  TestWorld tw;
  Transform* mover = tw.Make("mover")->transform();
  mover->SetLocalPosition({1, 0, 0});
  Transform* inactiveParent = tw.Make("parent")->transform();
  inactiveParent->SetPosition({0, 5, 0});
  inactiveParent->gameObject()->SetActive(false);
  GameObject* hidden = tw.Make("hidden", inactiveParent);
  auto* reader = hidden->AddComponent<ReadsPoseOnEnable>();
  reader->watched = mover;
  (void)mover->position();  // kept from before the move
  // Enables the reader while mover is still a root, so the position (1, 0, 0) is read once more
  // just before the move.
  inactiveParent->gameObject()->SetActive(true);
  // With the local position kept, mover should now be at (1, 5, 0); a pose left from before the
  // move would still say (1, 0, 0).
  mover->SetParent(inactiveParent, false);
  EXPECT_TRUE(SameBits(mover->position(), FromLocals(mover).position));

  // The reader's OnEnable runs inside SetParent when the object lands under an active parent.
  Transform* off = tw.Make("off")->transform();
  // Switched off before the child exists, so adding the reader does not enable it and its first
  // OnEnable comes from the move below.
  off->gameObject()->SetActive(false);
  GameObject* child = tw.Make("child", off);
  auto* inner = child->AddComponent<ReadsPoseOnEnable>();
  inner->watched = child->transform();
  child->transform()->SetLocalPosition({0, 0, 2});
  (void)child->transform()->position();
  // The local (0, 0, 2) under a parent at (0, 5, 0) should be seen as (0, 5, 2). If the handler
  // ran before the old pose was dropped, it would record (0, 0, 2).
  child->transform()->SetParent(inactiveParent, false);
  EXPECT_TRUE(SameBits(inner->seen, FromLocals(child->transform()).position));
}

// A pool's placement in one call lands where the three calls it replaces do.
TEST(WorldPose, SetParentAndPoseLandsWhereSetPositionRotationAndParentDo) {
  TestWorld tw;
  Transform* pool = tw.Make("pool")->transform();
  Transform* turned = tw.Make("turned")->transform();
  turned->SetPosition({1, 2, 3});
  turned->SetRotation(Quaternion::Euler(10, 70, -20));
  turned->SetLocalScale({2, 0.5f, 1});
  // Null stands for no parent. All nine from/to pairs are tried, including a move to the parent
  // the object already has.
  Transform* parents[] = {nullptr, pool, turned};
  for (Transform* from : parents)
    for (Transform* to : parents) {
      // Fresh objects for each pair, so nothing carries over from an earlier placement.
      Transform* a = tw.Make("a", from)->transform();
      Transform* b = tw.Make("b", from)->transform();
      const Vector3 at{4, -1, 7};
      const Quaternion facing = Quaternion::Euler(0, 135, 30);
      a->SetPosition(at);
      a->SetRotation(facing);
      // The parent changes last and the world pose has to survive it, so the local values are
      // worked out anew under the new parent.
      a->SetParent(to);
      b->SetParentAndPose(to, at, facing);
      EXPECT_EQ(b->parent(), to);
      // The two routes round differently, so these checks use tolerances instead of exact bits.
      EXPECT_LT(Vector3::Distance(a->position(), b->position()), 1e-4f);
      // A quaternion and its negative are the same rotation, hence the absolute value: a dot
      // product near 1 or -1 is a match.
      EXPECT_GT(std::fabs(Quaternion::Dot(a->rotation(), b->rotation())), 1 - 1e-6f);
      EXPECT_LT(Vector3::Distance(a->lossyScale(), b->lossyScale()), 1e-5f);
      EXPECT_LT(Vector3::Distance(b->position(), at), 1e-4f);
    }
}
