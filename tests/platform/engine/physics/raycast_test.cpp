/*
 * Fires rays, segments and sphere overlaps at scenes whose distances can be worked out by hand,
 * then at random scenes checked against a brute-force walk. The RaycastScene tests share one row
 * of boxes along +Z and ask which of them a query reports. The plain tests create their own
 * TestWorld before any object. Nearly all queries run without a stepped frame, so they also
 * require that new, moved and switched colliders are seen at once.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace bb;
using namespace bb::testing;

namespace {

// A layer index, not a mask: queries take 1 << kEnemy.
constexpr int kEnemy = 9;

// Along +Z from the origin: a trigger at 2, a disabled box at 3, an inactive
// one at 4, a Default wall at 6 and an Enemy wall at 10.
class RaycastScene : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBox("trigger", {0, 0, 2}, {2, 2, 0.2f})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    MakeBox("disabled", {0, 0, 3}, {2, 2, 0.2f})->GetComponent<BoxCollider>()->SetEnabled(false);
    MakeBox("inactive", {0, 0, 4}, {2, 2, 0.2f})->SetActive(false);
    MakeBox("enemyWall", {0, 0, 10}, {2, 2, 1}, kEnemy);  // created before the nearer wall
    MakeBox("wall", {0, 0, 6}, {2, 2, 1});
  }
  // As a fixture member it is constructed before SetUp creates the boxes, and each TEST_F gets a
  // fresh one.
  TestWorld tw;
};

TEST_F(RaycastScene, ClosestNonTriggerHitUnderTheMask) {
  struct Case {
    int mask;
    float maxDistance;
    const char* expect;  // nullptr: no hit
    float distance;
  };
  // The walls are 1 m thick, so their near faces are at 6 - 0.5 = 5.5 and 10 - 0.5 = 9.5. The
  // limits 5.4 and 9.0 end just before those faces, and an empty mask matches no layer.
  const Case cases[] = {
      {LayerMask::Everything, Mathf::Infinity, "wall", 5.5f},
      {1 << kEnemy, Mathf::Infinity, "enemyWall", 9.5f},
      {1 << 0, 100, "wall", 5.5f},
      {0, Mathf::Infinity, nullptr, 0},
      {LayerMask::Everything, 5.4f, nullptr, 0},
      {1 << kEnemy, 9.0f, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
    ASSERT_EQ(got, c.expect != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray starts at z = 0 with a unit direction along +Z, so the hit's z equals its distance.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
  }
}

TEST_F(RaycastScene, LinecastIsBlockedOnlyByWhatLiesBetween) {
  RaycastHit hit;
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 12}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "wall");
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 5}));               // stops short of the wall
  EXPECT_TRUE(Physics::Linecast({0, 0, 12}, {0, 0, 0}, 1 << kEnemy));  // from the other side
  EXPECT_FALSE(Physics::Linecast({5, 0, 0}, {5, 0, 12}));              // beside every wall
}

// Each change brings a different box to the front of the ray: first the one at 10, then the one at
// 4, then the one at 2. The disabled box at 3 stays off throughout.
TEST_F(RaycastScene, SwitchingCollidersAndObjectsChangesWhatIsHit) {
  RaycastHit hit;
  GameObject::Find("wall")->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "enemyWall");

  GameObject* inactive = nullptr;
  // The object is still inactive here, so it is picked from the world's root list, which holds
  // inactive objects too.
  for (auto* root : tw.world().roots())
    if (root->name == "inactive") inactive = root;
  inactive->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "inactive");

  GameObject::Find("trigger")->GetComponent<BoxCollider>()->SetIsTrigger(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "trigger");
}

TEST(Raycast, SeesCollidersCreatedAndMovedThisFrame) {
  TestWorld tw;
  GameObject* box = MakeBox("box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // no frame stepped yet
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  box->transform()->SetPosition({0, 0, 8});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

  // The box is centred at z = 8, so a depth of 3 puts the near face at 8 - 1.5 = 6.5. Doubling the
  // scale below makes the depth 6 and the face 8 - 3 = 5.
  box->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

  box->transform()->SetLocalScale({1, 1, 2});  // scale counts too
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

  Destroy(box);
  tw.StepFrames(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// The collider sits on a child and the Rigidbody on its parent: the hit must name the child's
// transform but the parent's body. The child's centre is at z = 10 - 2 = 8, and a 2 m cube turned
// 45 degrees reaches sqrt(2) towards the ray, giving about 6.586.
TEST(Raycast, RotatedAndChildCollidersAndAttachedBody) {
  TestWorld tw;
  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({0, 0, 10});
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* part = GameObject::Create("part", body->transform());
  part->transform()->SetLocalPosition({0, 0, -2});
  part->transform()->SetLocalEulerAngles({0, 45, 0});
  part->AddComponent<BoxCollider>(Vector3{2, 2, 2});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.transform(), part->transform());
  EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 8 - std::sqrt(2.0f), 1e-3f);  // a corner faces the ray
}

TEST(Raycast, SphereCapsuleAndOverlap) {
  TestWorld tw;
  MakeSphere("ball", {0, 0, 5}, 1);
  GameObject* pill = GameObject::Create("pill");
  pill->transform()->SetPosition({3, 0, 5});
  // The height of 3 includes the round caps, so the top is at y = 1.5.
  pill->AddComponent<CapsuleCollider>(0.5f, 3.0f, 1);  // upright

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({3, 10, 5}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);

  // Reaches z = 4.1, just past the ball's near side at 4, while the pill is well out of range. The
  // next sphere is centred 1.5 from both shapes, and the last one ends at z = 2.5, short of the
  // ball.
  auto near = Physics::OverlapSphere({0, 0, 3.5f}, 0.6f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject()->name, "ball");
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 5}, 3).size(), 2u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, 0.5f).empty());
}

TEST(Raycast, NothingToHitIsNotAnError) {
  TestWorld tw;
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // no physics at all yet
  MakeBox("box", {0, 0, 5}, {1, 1, 1});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1));
}

}  // namespace

namespace {

// Tests a world point against a shape without using the physics engine. The point is moved into
// the shape's unscaled local axes and the scale is applied to the dimensions instead, so slack
// stays in world units. It assumes positive scales and a collider centred on its transform.
bool Inside(Collider* c, Vector3 p, float slack = 0) {
  Transform* t = c->transform();
  Vector3 local = t->rotation().Inverse() * (p - t->position());
  Vector3 s = t->lossyScale();
  if (auto* box = dynamic_cast<BoxCollider*>(c)) {
    Vector3 h = Vector3::Scale(box->size(), s) * 0.5f;
    return std::fabs(local.x) <= h.x + slack && std::fabs(local.y) <= h.y + slack && std::fabs(local.z) <= h.z + slack;
  }
  // Anything that is not a box is taken to be a sphere, so another collider type needs its own
  // branch before it is passed in.
  auto* sphere = static_cast<SphereCollider*>(c);
  // A sphere stays round under uneven scale and takes the largest factor: radius 1 at scale (0.5,
  // 1, 2) counts as 2.
  return local.magnitude() <= sphere->radius() * std::max({s.x, s.y, s.z}) + slack;
}

// Checked against a plain walk along each ray in 2 cm steps.
TEST(Raycast, MatchesAWalkAlongTheRayOnRandomScenes) {
  TestWorld tw;
  std::vector<Collider*> all;
  for (int i = 0; i < 24; ++i) {
    GameObject* go = GameObject::Create("shape");
    go->transform()->SetPosition({Random::RangeFloat(-10, 10), Random::RangeFloat(-3, 3), Random::RangeFloat(-10, 10)});
    go->transform()->SetEulerAngles(
        {Random::RangeFloat(0, 360), Random::RangeFloat(0, 360), Random::RangeFloat(0, 360)});
    go->transform()->SetLocalScale(
        {Random::RangeFloat(0.5f, 2), Random::RangeFloat(0.5f, 2), Random::RangeFloat(0.5f, 2)});
    if (i % 3 == 0)
      all.push_back(go->AddComponent<SphereCollider>(Random::RangeFloat(0.3f, 1.5f)));
    else
      all.push_back(go->AddComponent<BoxCollider>(
          Vector3{Random::RangeFloat(0.2f, 3), Random::RangeFloat(0.2f, 3), Random::RangeFloat(0.2f, 3)}));
  }
  int hits = 0;
  for (int i = 0; i < 60; ++i) {
    // Aimed near a random shape so that most rays hit something.
    Vector3 o{Random::RangeFloat(-15, 15), Random::RangeFloat(-5, 5), Random::RangeFloat(-15, 15)};
    Vector3 aim = all[Random::RangeIntExclusive(0, static_cast<int>(all.size()))]->transform()->position() +
                  Vector3{Random::RangeFloat(-1, 1), Random::RangeFloat(-1, 1), Random::RangeFloat(-1, 1)};
    Vector3 d = (aim - o).normalized();
    bool startsInside = false;
    for (Collider* c : all) startsInside |= Inside(c, o);
    // From inside a shape the walk would report distance 0, which is no surface to compare with.
    if (startsInside) continue;
    float walked = -1;
    Collider* first = nullptr;
    // The inner loop runs on after a match, so when several shapes hold the same sample point, the
    // last one in the list is kept.
    for (float t = 0; t < 30 && !first; t += 0.02f)
      for (Collider* c : all)
        if (Inside(c, o + d * t)) {
          walked = t;
          first = c;
        }
    RaycastHit hit;
    bool got = Physics::Raycast(o, d, hit, 30);
    // Checked even when the walk found nothing, because a thin graze must still lie on the
    // collider it names.
    if (got) {
      EXPECT_TRUE(Inside(hit.collider, hit.point, 1e-3f)) << i;  // on the surface it names
    }
    if (!first) continue;  // a graze thinner than a step may still hit
    ++hits;
    ASSERT_TRUE(got) << i;
    // The walk notices a surface up to one 0.02 step late, hence the tolerance of 0.021. A
    // different collider is accepted only if it is nearer than the walked distance, as when the
    // ray clips a corner between two samples or enters two shapes within one step.
    if (hit.collider == first)
      EXPECT_NEAR(hit.distance, walked, 0.021f) << i;
    else
      EXPECT_LT(hit.distance, walked) << i;
  }
  // Keeps the test from passing on skipped rays alone: more than half of the 60 must have been
  // compared.
  EXPECT_GT(hits, 30);
}

}  // namespace
