// What a skeleton looks like: bones made in code on every ragdoll part, and every drawn
// piece (bones, armour, hats, staff) riding a body, so nothing floats where the skeleton
// stood once it goes limp.
#include <array>
#include <map>

#include "game/combat/new_enemy.h"
#include "game/state/game_data.h"
#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/ragdoll/ragdoll.h"
#include "scenes/art/chip_burst.h"
#include "scenes/art/gun_meshes.h"
#include "scenes/art/skeleton_gear.h"
#include "scenes/art/skeleton_meshes.h"
#include "scenes/combat/combat_templates.h"
#include "skeleton_arena_fixture.h"
#include "support/mesh_checks.h"
#include "support/mesh_detail_checks.h"
#include "support/test_world.h"

using namespace bb;
using namespace damage_test;

namespace {

// Walks the part enum by index, so a newly added part is covered without changing the test.
// Comparing handles and not contents is what shows that a second request returns the same mesh.
TEST(SkeletonMeshes, EveryPartIsClosedWithNormalsAndFitsItsBody) {
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    auto part = static_cast<HumanoidPart>(i);
    MeshHandle m = SkeletonPartMesh(part);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(bb::testing::IsClosedWithNormals(m->data())) << HumanoidPartName(part);
    // Around the body's centre, no bigger than a torso.
    EXPECT_LT((m->boundsMax() - m->boundsMin()).magnitude(), 0.75f) << HumanoidPartName(part);
    EXPECT_EQ(m, SkeletonPartMesh(part)) << "built once and shared";
  }
}

TEST(SkeletonMeshes, FartherVersionsAreCoarserClosedBonesOfTheSameSize) {
  // Sums the three detail levels over all parts, so the ratios below apply to the whole figure and
  // not to each bone. With 6000 at full detail, the middle level must stay under 2000 and the far
  // one under 1000.
  std::array<long, 3> figure{};
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    auto part = static_cast<HumanoidPart>(i);
    const std::array<long, 3> t =
        bb::testing::ExpectCoarserVersionsOfTheSameShape(*SkeletonPartMesh(part), HumanoidPartName(part));
    for (size_t l = 0; l < 3; ++l) figure[l] += t[l];
  }
  EXPECT_LT(figure[1] * 3, figure[0]) << "the middle version costs under a third";
  EXPECT_LT(figure[2] * 6, figure[0]) << "the far one (and every skeleton's shadow) under a sixth";
}

TEST(SkeletonMeshes, EveryKindsPieceIsClosedWithNormals) {
  for (const char* name :
       {"DarkObjA", "DarkObjB", "DarkObjC", "FreshObjA", "FreshObjB", "MageObjA", "MageObjB", "MageObjC"}) {
    MeshHandle m = SkeletonGearMesh(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_TRUE(bb::testing::IsClosedWithNormals(m->data())) << name;
    bb::testing::ExpectCoarserVersionsOfTheSameShape(*m, name);
  }
  // An unknown name gives null, not an empty mesh, so callers can tell that there is no such
  // piece.
  EXPECT_EQ(SkeletonGearMesh("Shield"), nullptr);
}

TEST(GunMeshes, EachGunIsItsOwnClosedModelOfRoughlyItsSize) {
  std::vector<const Mesh*> seen;
  // The weapon values 1 to 12 each need a model, while Null has none and gives a null handle.
  for (int g = 1; g <= 12; ++g) {
    MeshHandle m = GunMesh(static_cast<Weapons>(g));
    ASSERT_NE(m, nullptr) << g;
    EXPECT_TRUE(bb::testing::IsClosedWithNormals(m->data())) << "gun " << g;
    const float length = m->boundsMax().z - m->boundsMin().z;
    EXPECT_GT(length, 0.18f) << g;
    EXPECT_LT(length, 1.3f) << g;
    EXPECT_GT(m->boundsMax().z, 0.1f) << "the muzzle points along +z: " << g;
    // Two guns count as alike only if both the vertex count and the bounding box size are exactly
    // equal. Sharing just one of them is allowed, since different shapes can agree there by
    // chance.
    for (const Mesh* other : seen)
      EXPECT_FALSE(other->data().vertices.size() == m->data().vertices.size() &&
                   other->boundsMax() - other->boundsMin() == m->boundsMax() - m->boundsMin())
          << "gun " << g << " looks like another";
    seen.push_back(m.get());
  }
  EXPECT_EQ(GunMesh(Weapons::Null), nullptr);
}

class SkeletonLookTest : public SkeletonArena {
 protected:
  // The reset sits in the destructor so that it also happens when an ASSERT leaves a test early;
  // the static kind would otherwise carry over into later tests.
  ~SkeletonLookTest() override { GameData::CurrentSkeletonType = GameData::SkeletonType::Normal; }
};

// Starts at the object itself and climbs, so a renderer on a body finds that body and a nested one
// finds the nearest above it. Null means that nothing up to the root has a Rigidbody.
Rigidbody* BodyAbove(Transform* t) {
  for (; t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

TEST_F(SkeletonLookTest, EveryDrawnPieceOfEachKindFollowsTheRagdollWhenItGoesLimp) {
  using K = GameData::SkeletonType;
  for (K kind : {K::Normal, K::Fresh, K::Dark, K::Mage}) {
    GameData::CurrentSkeletonType = kind;
    GameObject* root = MyPoolManager::Spawn(Templates::Find("skeletonTemplate"));
    NewEnemy* e = root->GetComponentInChildren<NewEnemy>();
    tw.StepSeconds(0.3f);

    // The offset is recorded while the skeleton still stands, then compared after the fall in the
    // same body's frame.
    struct Piece {
      MeshRenderer* renderer;
      Rigidbody* body;
      Vector3 local;  // where it sits in its body's frame
    };
    std::vector<Piece> pieces;
    int boneMeshes = 0;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
      // Pieces that belong to other kinds are inactive and draw nothing, and the minimap marker is
      // not part of the figure, so neither has to follow the ragdoll.
      if (!r->gameObject()->activeInHierarchy() || r->gameObject() == e->mimimapPoint.get()) continue;
      Rigidbody* body = BodyAbove(r->transform());
      ASSERT_NE(body, nullptr) << r->gameObject()->name << " rides on no ragdoll body";
      pieces.push_back({r, body, body->transform()->InverseTransformPoint(r->transform()->position())});
      boneMeshes += r->mesh != nullptr && r->gameObject()->name.ends_with("Mesh");
    }
    // The count guards the loop below, which would pass just as well if some bones had never been
    // built.
    EXPECT_EQ(boneMeshes, kHumanoidPartCount) << "bones on every part";

    Rigidbody* head = nullptr;
    for (const Piece& p : pieces)
      if (p.body->gameObject()->name == "Head") head = p.body;
    ASSERT_NE(head, nullptr);
    RaycastHit hit;
    hit.point = head->transform()->position();
    e->DoDamage(1000, nullptr, 10, 500, Ray(hit.point - Vector3{0, 0, 1}, Vector3::forward()), hit);
    ASSERT_TRUE(e->isDie);
    tw.StepSeconds(3);
    EXPECT_LT(head->transform()->position().y, 1.0f) << "the skeleton fell";
    for (const Piece& p : pieces) {
      // The body's new pose turns the stored offset into the place where the piece should now be.
      // A piece left hanging where the skeleton stood would miss it by far more than the 1 cm
      // allowed.
      Vector3 expected = p.body->transform()->TransformPoint(p.local);
      EXPECT_LT(Vector3::Distance(p.renderer->transform()->position(), expected), 0.01f)
          << p.renderer->gameObject()->name << " of kind " << static_cast<int>(kind);
    }
    // The skeleton goes back to the pool before the kind changes, so each round looks at one
    // skeleton only.
    MyPoolManager::Despawn(root);
    tw.StepFrames(1);
  }
}

}  // namespace

namespace {

TEST_F(SkeletonLookTest, AHitMakesTheBodyFlinchAndAShotSwingsTheArm) {
  GameObject* root = MyPoolManager::Spawn(Templates::Find("skeletonTemplate"));
  NewEnemy* e = root->GetComponentInChildren<NewEnemy>();
  auto* gait = e->GetComponent<HumanoidGait>();
  ASSERT_NE(gait, nullptr);
  tw.StepSeconds(0.2f);
  // The bones array is indexed by the numeric value of HumanoidPart, so its order has to follow
  // that enum.
  Transform* spine = gait->bones[static_cast<int>(HumanoidPart::Spine)].get();
  Transform* arm = gait->bones[static_cast<int>(HumanoidPart::UpperArmR)].get();
  const Quaternion spineRest = spine->localRotation();
  RaycastHit hit;
  hit.point = spine->position();
  // Ten damage leaves the skeleton alive, so it stays on its feet and the spine can return. The
  // bend must exceed 10 degrees after two frames and be under 6 a second later; an exact return is
  // not required.
  e->DoDamage(10, nullptr, 10, 100, Ray(hit.point - Vector3{0, 0, 1}, Vector3::forward()), hit);
  tw.StepFrames(2);
  EXPECT_GT(Quaternion::Angle(spineRest, spine->localRotation()), 10.0f) << "the hit shows";
  tw.StepSeconds(1);
  EXPECT_LT(Quaternion::Angle(spineRest, spine->localRotation()), 6.0f) << "and passes";

  // The arm's rest pose is taken only after the flinch has passed, so that the 60 degrees measured
  // below come from the strike.
  const Quaternion armRest = arm->localRotation();
  gait->Strike();
  tw.StepSeconds(0.2f);
  EXPECT_GT(Quaternion::Angle(armRest, arm->localRotation()), 60.0f) << "the arm winds up";
}

}  // namespace

namespace {

TEST(ChipBurst, ChipsFlyOutAndFallWhileThePuffFadesAndAReuseStartsAgain) {
  TestWorld tw;
  GameObject* hit = tw.Make("hit");
  hit->transform()->SetPosition({0, 1, 0});
  BuildChipBurst(*hit, {0.8f, 0.75f, 0.6f, 1}, 0.12f);
  auto* burst = hit->GetComponent<ChipBurst>();
  tw.StepSeconds(0.15f);
  // The distances are summed and divided by the number of chips, so the average has to pass 0.15 m
  // and a single slow chip does not fail the check.
  float spread = 0;
  for (auto& c : burst->chips) spread += Vector3::Distance(c->position(), {0, 1, 0});
  EXPECT_GT(spread / ChipBurst::kChips, 0.15f) << "the chips fly out";
  const float early = burst->puff->color.a;
  tw.StepSeconds(0.6f);
  EXPECT_LT(burst->puff->color.a, 0.05f) << "the puff fades";
  EXPECT_LT(early, 1.0f);
  // Spent chips are shrunk to almost nothing, so their scale is what tells that they are gone.
  for (auto& c : burst->chips) EXPECT_LT(c->localScale().x, 1e-3f) << "and the chips are gone";

  // Turning the object off and on has to restart the effect. Without that the alpha would stay
  // below 0.05 and the chips below 0.001, and a reused burst would be invisible.
  hit->SetActive(false);
  hit->SetActive(true);  // a pooled effect used again
  tw.StepFrames(1);
  EXPECT_GT(burst->puff->color.a, 0.6f);
  EXPECT_GT(burst->chips[0]->localScale().x, 0.01f);
}

}  // namespace
