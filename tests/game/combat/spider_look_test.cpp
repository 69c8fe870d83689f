// The spider's look: a closed body and jointed legs (with coarser versions for the distance) that
// stand on the ground and step while the spider moves.
#include <gtest/gtest.h>

#include "platform/engine/render/mesh_renderer.h"
#include "scenes/art/spider_look.h"
#include "support/mesh_checks.h"
#include "support/mesh_detail_checks.h"
#include "support/test_world.h"

using namespace bb;

namespace {

Vector3 Foot(const SpiderLegs& legs, int i) { return legs.knees[i]->TransformPoint({0.62f, 0, 0}); }

TEST(SpiderLook, EightJointedLegsStandOnTheGroundAndStepWhileItMoves) {
  TestWorld tw;
  GameObject* spider = tw.Make("spider");
  BuildSpiderLook(*spider, {{0.4f, 0.3f, 0.2f, 1}, {0.3f, 0.2f, 0.1f, 1}, {0.8f, 0.7f, 0.4f, 1}, 0.8f});
  auto* legs = spider->GetComponent<SpiderLegs>();
  ASSERT_NE(legs, nullptr);
  for (MeshRenderer* r : spider->GetComponentsInChildren<MeshRenderer>()) {
    EXPECT_TRUE(bb::testing::IsClosedWithNormals(r->mesh->data())) << r->gameObject()->name;
    bb::testing::ExpectCoarserVersionsOfTheSameShape(*r->mesh, r->mesh->name());
  }
  tw.StepFrames(2);
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(legs->knees[i], nullptr);
    Vector3 foot = Foot(*legs, i);
    EXPECT_NEAR(foot.y, 0.0f, 0.12f) << "leg " << i << " reaches the ground";
    EXPECT_GT(std::fabs(foot.x), 0.35f) << "leg " << i << " spreads sideways";
  }
  EXPECT_GT(Foot(*legs, 0).z, Foot(*legs, 3).z) << "front legs reach forward";

  // Walking forward: the legs sweep, and the two sets of four move against each other.
  std::array<Quaternion, 8> before;
  for (int i = 0; i < 8; ++i) before[i] = legs->hips[i]->localRotation();
  for (int f = 0; f < 30; ++f) {
    spider->transform()->SetPosition(spider->transform()->position() + Vector3{0, 0, 2.0f / 60});
    tw.StepFrames(1);
  }
  for (int i = 0; i < 8; ++i) EXPECT_GT(Quaternion::Angle(before[i], legs->hips[i]->localRotation()), 3.0f) << i;
  EXPECT_GT(legs->phase(), 0.0f);
}

}  // namespace
