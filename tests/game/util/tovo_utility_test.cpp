/*
 * Checks the shared helpers: creating and destroying through the pool or without it, active flags,
 * a name search, unique ids and the look-at maths. The pool tests use PoolTest and its templates;
 * the others build a bare world or none. Instantiate and Destroy choose their way on each call by
 * whether a Tovo_PoolManager is there and enabled, so the same call is repeated with the manager
 * missing, disabled and enabled.
 */
#include <set>

#include "game/util/messenger.h"
#include "game/util/tovo_3d_utility.h"
#include "game/util/tovo_utility.h"
#include "pool_fixture.h"

using namespace bb;

TEST_F(PoolTest, UtilityInstantiateUsesThePoolOnlyWhileItRunsAndIsEnabled) {
  Transform* parent = tw.Make("holder")->transform();
  GameObject* plain = Tovo_Utility::Instantiate(shell, {1, 2, 3}, Quaternion::identity(), parent);
  ASSERT_NE(plain, nullptr);
  // The name tells which way was taken: a plain copy gets "(Clone)", while a pooled one keeps the
  // template's name, by which the pool knows it again.
  EXPECT_EQ(plain->name, "shell(Clone)");
  EXPECT_EQ(plain->transform()->parent(), nullptr) << "no pool: a plain copy without a parent";

  Tovo_PoolManager* pm = MakeTovoPool();
  pm->SetEnabled(false);
  EXPECT_EQ(Tovo_Utility::Instantiate(shell, {}, Quaternion::identity(), parent)->transform()->parent(), nullptr);

  pm->SetEnabled(true);
  GameObject* pooled = Tovo_Utility::Instantiate(shell, {1, 2, 3}, Quaternion::identity(), parent);
  EXPECT_EQ(pooled->name, "shell");
  EXPECT_EQ(pooled->transform()->parent(), parent);
  EXPECT_EQ(pooled->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(PoolTest, UtilityDestroyReturnsToThePoolOrDestroys) {
  Tovo_PoolManager* pm = MakeTovoPool();
  GameObject* a = Tovo_Utility::Instantiate(shell, {}, Quaternion::identity(), nullptr);
  Tovo_Utility::Destroy(a, -3.0f);
  EXPECT_FALSE(a->activeSelf()) << "a negative delay returns it at once";
  EXPECT_EQ(pm->AvailableCount("shell"), 1u);

  // Takes the copy that just came back, so the count falls to 0 here and is 1 again only once the
  // delayed return is done.
  GameObject* b = Tovo_Utility::Instantiate(shell, {}, Quaternion::identity(), nullptr);
  Tovo_Utility::Destroy(b, 0.5f);
  tw.StepSeconds(0.6f);
  EXPECT_EQ(pm->AvailableCount("shell"), 1u);
  EXPECT_FALSE(b->activeSelf());

  pm->SetEnabled(false);
  // With the manager disabled both calls go round the pool. A handle is needed, because this
  // object is really destroyed.
  Ref<GameObject> c = Tovo_Utility::Instantiate(shell, {}, Quaternion::identity(), nullptr);
  Tovo_Utility::Destroy(c.get());
  tw.StepFrames(1);
  EXPECT_FALSE(c);
}

TEST(UtilityActivate, SetsAndReadsTheOwnFlag) {
  TestWorld tw;
  GameObject* parent = tw.Make("parent");
  GameObject* child = tw.Make("child", parent->transform());
  Tovo_Utility::Activate(parent, false);
  EXPECT_TRUE(Tovo_Utility::IsActive(child)) << "its own flag, not its parents'";
  EXPECT_FALSE(child->activeInHierarchy());
  Tovo_Utility::Activate(child, false);
  EXPECT_FALSE(Tovo_Utility::IsActive(child));
  // Null is accepted by both: nothing to switch here, and inactive when asked.
  Tovo_Utility::Activate(nullptr, true);
  EXPECT_FALSE(Tovo_Utility::IsActive(nullptr));
}

TEST(UtilitySearch, DepthFirstCaseInsensitiveTable) {
  TestWorld tw;
  // root
  //   Arm            (active)
  //     Muzzle_Flash (inactive)
  //       muzzle     (under an inactive parent)
  //   MUZZLE         (active)
  //   Grip           (active)
  GameObject* root = tw.Make("root");
  GameObject* arm = tw.Make("Arm", root->transform());
  GameObject* flash = tw.Make("Muzzle_Flash", arm->transform());
  GameObject* deep = tw.Make("muzzle", flash->transform());
  GameObject* upper = tw.Make("MUZZLE", root->transform());
  GameObject* grip = tw.Make("Grip", root->transform());
  // This also hides muzzle below it, whose own flag stays on. A search without inactive objects
  // has to pass over both and go on to MUZZLE.
  flash->SetActive(false);

  struct Case {
    const char* name;
    bool includeInactive, subString;
    GameObject* expected;
  };
  const Case cases[] = {
      {"muzzle", true, true, flash},                                     // pre-order: the earlier subtree wins
      {"muzzle", true, false, deep},                                     // exact match, any case
      {"muzzle", false, false, upper},                                   // inactive ones skipped, later sibling found
      {"MuZzLe_", false, true, nullptr},                                 // only an inactive one contains it
      {"MuZzLe_", true, true, flash},    {"root", true, true, nullptr},  // the start itself is never tested
      {"rip", false, true, grip},        {"rip", false, false, nullptr},
  };
  for (const Case& c : cases) {
    // The search goes down each branch before it turns to the next sibling, so Muzzle_Flash is met
    // before MUZZLE although it lies deeper.
    Transform* got =
        Tovo_Utility::GetTransformByNameInChildren(root->transform(), c.name, c.includeInactive, c.subString);
    EXPECT_EQ(got ? got->gameObject() : nullptr, c.expected)
        << c.name << " inactive=" << c.includeInactive << " sub=" << c.subString;
  }
  EXPECT_EQ(Tovo_Utility::GetTransformByNameInChildren(nullptr, "x", true, true), nullptr);
}

TEST(UtilityUniqueID, HandsOutDistinctIdsInRange) {
  TestWorld tw;
  // The ids handed out are kept in a static set, so leftovers from other code would spoil the
  // count of 1000 below.
  Tovo_Utility::ClearUniqueIDs();
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int id = Tovo_Utility::UniqueID();
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 1000000000);
    // insert reports false for a value already in the set, so a repeated id fails here.
    EXPECT_TRUE(seen.insert(id).second);
  }
  EXPECT_EQ(Tovo_Utility::m_UniqueIDs.size(), 1000u);
  Tovo_Utility::ClearUniqueIDs();
  EXPECT_TRUE(Tovo_Utility::m_UniqueIDs.empty());
}

TEST(UtilityLookAt, RotationPointsItsForwardAtTheTarget) {
  Vector3 from{1, 1, 1}, to{4, 5, 1};
  Vector3 fwd = Tovo_Utility::GetLookAtRotation(from, to) * Vector3::forward();
  // The difference is (3, 4, 0) with length 5, so the forward should come out as (0.6, 0.8, 0).
  Vector3 want = (to - from).normalized();
  EXPECT_NEAR(fwd.x, want.x, 1e-4f);
  EXPECT_NEAR(fwd.y, want.y, 1e-4f);
  EXPECT_NEAR(fwd.z, want.z, 1e-4f);
  Vector3 e = Tovo_Utility::GetLookAtEuler({0, 0, 0}, {1, 0, 0});
  // Looking along x from a forward of z is a quarter turn about the vertical axis.
  EXPECT_NEAR(e.y, 90, 1e-3f);
}

TEST(ThreeDUtility, LookAtAngleSignsAndHorizontal) {
  struct Case {
    Vector3 to;
    float expected;
  };
  // The sign gives the side: a target to the right is positive, one to the left negative. (3, 0,
  // 3) lies halfway between forward and right, hence 45.
  const Case cases[] = {{{0, 0, 5}, 0}, {{0, 0, -5}, 180}, {{5, 0, 0}, 90}, {{-5, 0, 0}, -90}, {{3, 0, 3}, 45}};
  for (const Case& c : cases)
    EXPECT_NEAR(Tovo_3DUtility::LookAtAngle({0, 0, 0}, Vector3::forward(), c.to), c.expected, 1e-3f)
        << c.to.x << "," << c.to.z;
  // Height is ignored by the horizontal form only.
  EXPECT_NEAR(Tovo_3DUtility::LookAtAngleHorizontal({0, 0, 0}, Vector3::forward(), {0, 10, 1}), 0, 1e-3f);
  // The target is 10 up and 1 ahead, an angle of about 84 degrees. The horizontal form drops the
  // height and sees it straight ahead.
  EXPECT_GT(Tovo_3DUtility::LookAtAngle({0, 0, 0}, Vector3::forward(), {0, 10, 1}), 80);
  EXPECT_EQ(Tovo_3DUtility::HorizontalVector({1, 2, 3}), Vector3(1, 0, 3));
  EXPECT_STREQ(Messenger::GameEvent::DOOR_MOVE, "DOOR_MOVE");
}
