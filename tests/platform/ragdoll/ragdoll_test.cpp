/*
 * Runs physics-driven humanoid puppets through standing, being hit, dying, sleeping, respawning
 * and walking. A test sets up a floor and one or two puppets, steps the world at 50 frames per
 * second, then compares the bodies with the pose the animation asks for. Hits enter through the
 * broadcaster on a body part, which passes them to the puppet's controller; the controller's pin,
 * muscle and mapping weights decide how closely bodies and drawn mesh follow the animation.
 * Puppets need some stepping after they are built before their pose is measured.
 */
#include "platform/ragdoll/ragdoll.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.h"

using namespace bb;

namespace {

// A floor at y = 0 and humanoid puppets standing on it.
struct Yard {
  // One frame is 0.02 s, the base for the per-frame distances used in the tests below.
  TestWorld tw{1.0f / 50.0f};
  Yard() {
    GameObject* floor = GameObject::Create("floor");
    // The box is 1 m high, so its centre at -0.5 puts the top face exactly at y = 0.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(Vector3{60, 1, 60});
  }
  // Gravity is global and outlives the world; one test sets it to zero, so it is put back here for
  // whatever runs next.
  ~Yard() { Physics::gravity = {0, -9.81f, 0}; }
  HumanoidPuppet Make(Vector3 at, const char* name = "skeleton") {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(at);
    return BuildHumanoidPuppet(root->transform());
  }
};

Vector3 Pos(const HumanoidPuppet& p, HumanoidPart part) { return p.part(part)->position(); }

// Where the part's animation wants it.
Vector3 Goal(const HumanoidPuppet& p, HumanoidPart part) {
  // Muscles are stored in the order of the HumanoidPart values, so the part doubles as the index.
  const Muscle& m = p.controller->muscles()[static_cast<int>(part)];
  return m.target->position() + m.target->rotation() * m.targetOffsetPosition;
}

float WorstPoseError(const HumanoidPuppet& p) {
  float worst = 0;
  // The largest error counts rather than the average, so a single limb out of place fails a test.
  for (int i = 0; i < kHumanoidPartCount; ++i)
    worst = std::max(worst, Vector3::Distance(Pos(p, HumanoidPart(i)), Goal(p, HumanoidPart(i))));
  return worst;
}

TEST(Ragdoll, AlivePuppetHoldsTheAnimatedPoseAndFollowsTheCharacter) {
  Yard y;
  HumanoidPuppet p = y.Make({0, 0, 0});
  y.tw.StepSeconds(1);
  EXPECT_LT(WorstPoseError(p), 0.03f);
  EXPECT_NEAR(Pos(p, HumanoidPart::Head).y, 1.72f, 0.03f);

  // The character walks 2 m; the bodies come along, still standing.
  for (int i = 0; i < 50; ++i) {
    // 0.04 m per frame at 50 frames per second is 2 m/s, and 50 frames make the 2 m checked below.
    p.character->Translate({0, 0, 0.04f}, Space::World);
    y.tw.StepFrames(1);
  }
  // A few still frames let bodies that trail the character catch up before they are measured.
  y.tw.StepFrames(3);
  EXPECT_NEAR(Pos(p, HumanoidPart::Pelvis).z, 2.0f, 0.05f);
  EXPECT_LT(WorstPoseError(p), 0.05f);
}

// Each joint's pivot seen from the parent part: constant while the joints hold.
std::vector<Vector3> PivotsInParents(const HumanoidPuppet& p) {
  std::vector<Vector3> out;
  // Starts at 1 because part 0 is the root of the body and has no joint; the pivot of part i
  // therefore sits at index i - 1 of the result.
  for (int i = 1; i < kHumanoidPartCount; ++i) {
    Rigidbody* rb = p.parts[i].get();
    Joint* j = rb->GetComponent<Joint>();
    // The anchor goes from the part's own space to world space and then into the parent's space.
    // There it stays put however the body tumbles, and shifts only if the joint is pulled apart.
    out.push_back(j->connectedBody()->transform()->InverseTransformPoint(rb->transform()->TransformPoint(j->anchor())));
  }
  return out;
}

TEST(Ragdoll, KilledPuppetFallsUnderGravityInOnePiece) {
  Yard y;
  // The living puppet stands 6 m away as a control: it must stay up while the other falls, so
  // death is not something the puppets share.
  HumanoidPuppet alive = y.Make({-3, 0, 0}, "alive");
  HumanoidPuppet dead = y.Make({3, 0, 0}, "dead");
  y.tw.StepSeconds(0.5f);
  // Taken before the kill, while the joints still hold the standing pose, to compare with the
  // pivots after the fall.
  std::vector<Vector3> pivots = PivotsInParents(dead);
  dead.controller->Kill();
  EXPECT_EQ(dead.controller->state(), PuppetState::Dead);
  y.tw.StepSeconds(3);

  EXPECT_NEAR(Pos(alive, HumanoidPart::Head).y, 1.72f, 0.03f);
  EXPECT_LT(Pos(dead, HumanoidPart::Head).y, 0.6f);
  EXPECT_LT(Pos(dead, HumanoidPart::Pelvis).y, 0.6f);
  std::vector<Vector3> after = PivotsInParents(dead);
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    const char* name = HumanoidPartName(HumanoidPart(i));
    EXPECT_GT(Pos(dead, HumanoidPart(i)).y, 0.0f) << name;           // lies on the floor, not in it
    EXPECT_LT(dead.parts[i]->velocity().magnitude(), 0.3f) << name;  // settled, no jitter
    // The root part has no joint to check, and i - 1 would run off the front of the pivot lists.
    if (i == 0) continue;
    EXPECT_TRUE(dead.parts[i]->GetComponent<Joint>()->isConnected()) << name;
    EXPECT_LT(Vector3::Distance(pivots[i - 1], after[i - 1]), 0.03f) << name;
  }
}

TEST(Ragdoll, BroadcasterHitPushesTheStruckPartAndItsPinComesBack) {
  Yard y;
  HumanoidPuppet hit = y.Make({-3, 0, 0}, "hit");
  HumanoidPuppet calm = y.Make({3, 0, 0}, "calm");
  y.tw.StepSeconds(0.5f);
  auto* b = hit.part(HumanoidPart::LowerArmR)->GetComponent<CollisionBroadcaster>();
  ASSERT_NE(b, nullptr);
  // Kept as the starting point for measuring the push, and also used as the point where the force
  // is applied.
  Vector3 before = Pos(hit, HumanoidPart::LowerArmR);
  b->Hit(10, {0, 0, 500}, before);
  y.tw.StepSeconds(0.1f);

  Vector3 moved = Pos(hit, HumanoidPart::LowerArmR) - before;
  EXPECT_GT(moved.z, 0.1f);  // along the push
  // The second puppet's arm stays on its animation, so the hit went to the puppet that owns the
  // broadcaster.
  EXPECT_LT(Vector3::Distance(Pos(calm, HumanoidPart::LowerArmR), Goal(calm, HumanoidPart::LowerArmR)), 0.03f);
  // The hit lowers this muscle's pin multiplier, which is what lets the arm leave the animation;
  // it must climb back to exactly 1 below.
  EXPECT_LT(hit.controller->muscles()[static_cast<int>(HumanoidPart::LowerArmR)].pinWeightMlp, 0.5f);

  y.tw.StepSeconds(2);  // pin regained: back in the animated pose
  EXPECT_FLOAT_EQ(hit.controller->muscles()[static_cast<int>(HumanoidPart::LowerArmR)].pinWeightMlp, 1.0f);
  EXPECT_LT(WorstPoseError(hit), 0.05f);
}

TEST(Ragdoll, KillingHitThrowsTheBody) {
  Yard y;
  HumanoidPuppet p = y.Make({0, 0, 0});
  y.tw.StepSeconds(0.5f);
  Vector3 at = Pos(p, HumanoidPart::Spine);
  // The force is applied while the puppet is still alive and the kill follows in the same frame,
  // so the push has to survive the change of state.
  p.part(HumanoidPart::Spine)->GetComponent<CollisionBroadcaster>()->Hit(10, {0, 0, 5000}, at);
  p.controller->Kill();
  y.tw.StepSeconds(0.5f);
  EXPECT_GT(Pos(p, HumanoidPart::Spine).z, at.z + 0.4f);
}

TEST(Ragdoll, PinAndMuscleWeightsDecideWhetherItStands) {
  struct Case {
    float pin, muscle;
    bool stands;
  };
  // Both weights are needed to stand: without the pin nothing holds the body in place in the
  // world, and without the muscles the joints go slack.
  for (Case c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
    Yard y;
    HumanoidPuppet p = y.Make({0, 0, 0});
    p.controller->pinWeight = c.pin;
    p.controller->muscleWeight = c.muscle;
    // A light shove: a body held only by its muscles is a statue on two feet,
    // which an exactly upright start would balance for a long while.
    y.tw.StepSeconds(0.2f);
    p.part(HumanoidPart::Spine)->GetComponent<CollisionBroadcaster>()->Hit(0, {0, 0, 50}, Pos(p, HumanoidPart::Spine));
    y.tw.StepSeconds(3);
    // A standing head is at about 1.72 m, so 1.6 m tells upright from fallen with some room for
    // sway.
    bool stands = Pos(p, HumanoidPart::Head).y > 1.6f;
    EXPECT_EQ(stands, c.stands) << "pin " << c.pin << " muscle " << c.muscle;
  }
}

TEST(Ragdoll, MappingWeightBlendsTheDrawnPoseBetweenAnimationAndBodies) {
  Yard y;
  HumanoidPuppet p = y.Make({0, 0, 0});
  y.tw.StepSeconds(0.2f);
  p.controller->Kill();
  y.tw.StepSeconds(2);
  Transform* mesh = p.renderer(HumanoidPart::Head)->transform();
  Vector3 body = Pos(p, HumanoidPart::Head), anim = Goal(p, HumanoidPart::Head);
  // The blend can be told apart only if body and animation are well separated; with the two
  // together, every weight would pass.
  ASSERT_GT(Vector3::Distance(body, anim), 0.5f);

  for (float w : {1.0f, 0.0f, 0.5f}) {
    p.controller->mappingWeight = w;
    // The mapped pose is written during a frame, so a new weight shows on the mesh only after one
    // step.
    y.tw.StepFrames(1);
    // Read again after the step, because the blend was made from that frame's positions and not
    // from the earlier ones.
    body = Pos(p, HumanoidPart::Head);
    anim = Goal(p, HumanoidPart::Head);
    // Weight 1 puts the mesh on the body, 0 on the animation, and 0.5 halfway between them.
    EXPECT_LT(Vector3::Distance(mesh->position(), Vector3::Lerp(anim, body, w)), 0.01f) << w;
  }
}

TEST(Ragdoll, CalmLivingPuppetIsPosedOnItsAnimationUntilAHitLetsItGo) {
  Yard y;
  HumanoidPuppet p = y.Make({0, 0, 0});
  y.tw.StepSeconds(1);
  ASSERT_TRUE(p.controller->isPosed());
  // While posed, the parts are kinematic and their joints are disconnected: they are placed on the
  // animation instead of being driven there by forces.
  EXPECT_TRUE(p.part(HumanoidPart::Spine)->isKinematic());
  EXPECT_FALSE(p.part(HumanoidPart::Head)->GetComponent<Joint>()->isConnected());  // no solver work
  EXPECT_LT(WorstPoseError(p), 0.01f);
  for (int i = 0; i < 25; ++i) {
    p.character->Translate({0, 0, 0.04f}, Space::World);
    y.tw.StepFrames(1);
    EXPECT_LT(WorstPoseError(p), 0.05f) << "frame " << i;  // on the animation, at most a frame behind the gait
  }
  EXPECT_TRUE(p.controller->isPosed());

  // A hit lets the bodies go at once: jointed, and the struck part gives way.
  Vector3 before = Pos(p, HumanoidPart::LowerArmR);
  p.part(HumanoidPart::LowerArmR)->GetComponent<CollisionBroadcaster>()->Hit(10, {0, 0, 500}, before);
  // No frame is stepped between the hit and these checks, so the release has to happen inside Hit
  // itself; a kinematic part would ignore the force.
  EXPECT_FALSE(p.controller->isPosed());
  EXPECT_FALSE(p.part(HumanoidPart::LowerArmR)->isKinematic());
  EXPECT_TRUE(p.part(HumanoidPart::LowerArmR)->GetComponent<Joint>()->isConnected());
  y.tw.StepSeconds(0.1f);
  EXPECT_GT((Pos(p, HumanoidPart::LowerArmR) - before).z, 0.1f);
  // Once the pin is back and the pose held, posed again.
  y.tw.StepSeconds(2);
  EXPECT_TRUE(p.controller->isPosed());
  EXPECT_LT(WorstPoseError(p), 0.01f);
}

TEST(Ragdoll, LoweredWeightOrDeathEndsThePosing) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing; they
    // get the controller as an argument.
    void (*change)(RagdollController&);
  };
  const Case cases[] = {
      {"master pin", [](RagdollController& c) { c.pinWeight = 0.5f; }},
      {"master muscle", [](RagdollController& c) { c.muscleWeight = 0.5f; }},
      {"one part's pin", [](RagdollController& c) { c.muscle(2)->pinWeight = 0; }},
      {"kill", [](RagdollController& c) { c.Kill(); }},
  };
  for (const Case& c : cases) {
    Yard y;
    HumanoidPuppet p = y.Make({0, 0, 0});
    y.tw.StepSeconds(1);
    // Each case must begin posed, or the check after the change would pass without proving
    // anything.
    ASSERT_TRUE(p.controller->isPosed()) << c.what;
    c.change(*p.controller);
    // Weights are plain fields that notify nobody, so the controller needs a frame to notice the
    // lowered value.
    y.tw.StepFrames(2);
    EXPECT_FALSE(p.controller->isPosed()) << c.what;
    EXPECT_FALSE(p.part(HumanoidPart::Pelvis)->isKinematic()) << c.what;
    EXPECT_TRUE(p.part(HumanoidPart::Spine)->GetComponent<Joint>()->isConnected()) << c.what;
  }
}

TEST(Ragdoll, DeadPuppetAtRestSleepsWhereItLiesAndWakesWhenStruck) {
  Yard y;
  HumanoidPuppet p = y.Make({0, 0, 0});
  y.tw.StepSeconds(0.5f);
  p.controller->Kill();
  // Sleep comes when the body has settled, at no fixed moment, so the test steps until it happens
  // and gives up after 8 s.
  ASSERT_TRUE(y.tw.StepUntil([&] { return p.controller->isAsleep(); }, 8));
  std::vector<Vector3> lying;
  for (int i = 0; i < kHumanoidPartCount; ++i) lying.push_back(Pos(p, HumanoidPart(i)));
  EXPECT_LT(lying[static_cast<int>(HumanoidPart::Head)].y, 0.6f);  // down, not asleep standing
  // Three more seconds of simulation must not move a sleeping body at all, hence the exact
  // comparison below instead of a tolerance.
  y.tw.StepSeconds(3);
  for (int i = 0; i < kHumanoidPartCount; ++i)
    EXPECT_EQ(Pos(p, HumanoidPart(i)), lying[i]) << HumanoidPartName(HumanoidPart(i));

  Vector3 at = Pos(p, HumanoidPart::Spine);
  p.part(HumanoidPart::Spine)->GetComponent<CollisionBroadcaster>()->Hit(10, {0, 0, 2000}, at);
  // The hit wakes the puppet at once, before any frame runs, so the force acts on bodies that can
  // move.
  EXPECT_FALSE(p.controller->isAsleep());
  y.tw.StepSeconds(0.3f);
  EXPECT_GT(Vector3::Distance(Pos(p, HumanoidPart::Spine), at), 0.2f);
}

TEST(Ragdoll, PooledPuppetComesBackAliveAndStanding) {
  Yard y;
  HumanoidPuppet p = y.Make({0, 0, 0});
  // The object above the controller holds the whole puppet; switching it off and on is what stands
  // in for returning to a pool and leaving it.
  GameObject* root = p.controller->transform()->parent()->gameObject();
  y.tw.StepSeconds(0.2f);
  p.controller->Kill();
  // Leaves the weights as a finished death might, so the respawn has to restore them as well as
  // the state.
  p.controller->muscleWeight = 0.1f;
  p.controller->pinWeight = 0;
  y.tw.StepSeconds(2);
  ASSERT_LT(Pos(p, HumanoidPart::Head).y, 0.6f);

  // What the game's disable handler does, then a respawn elsewhere.
  root->SetActive(false);
  // State and weights are reset while the object is inactive, so the puppet is already alive when
  // it is enabled at its new place.
  p.controller->SetState(PuppetState::Alive);
  p.controller->pinWeight = p.controller->muscleWeight = p.controller->mappingWeight = 1;
  root->transform()->SetPosition({5, 0, 5});
  root->SetActive(true);
  y.tw.StepSeconds(1);
  EXPECT_TRUE(p.controller->isAlive());
  EXPECT_NEAR(Pos(p, HumanoidPart::Head).y, 1.72f, 0.03f);
  EXPECT_NEAR(Pos(p, HumanoidPart::Pelvis).x, 5, 0.03f);
  EXPECT_LT(WorstPoseError(p), 0.03f);
}

TEST(Ragdoll, PartsAreOnTheRagdollLayerAndRaysFindTheirBroadcaster) {
  // Layer names are global. The name must exist before the puppet is built for its parts to land
  // on layer 9, and the inner scope destroys the world before the names are reset.
  LayerMask::Define(9, "Ragdoll");
  {
    Yard y;
    HumanoidPuppet p = y.Make({0, 0, 0});
    y.tw.StepFrames(2);
    RaycastHit hit;
    // The ray runs along +Z at head height, 1.72 m, from 5 m behind the puppet, and the mask
    // limits it to ragdoll parts.
    ASSERT_TRUE(Physics::Raycast({0, 1.72f, -5}, Vector3::forward(), hit, 20, LayerMask::GetMask({"Ragdoll"})));
    EXPECT_EQ(hit.collider->gameObject()->name, "Head");
    EXPECT_EQ(hit.collider->gameObject()->layer, 9);
    auto* b = hit.collider->GetComponent<CollisionBroadcaster>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->muscleIndex, static_cast<int>(HumanoidPart::Head));
    EXPECT_EQ(b->puppet.get(), p.controller.get());
  }
  LayerMask::ResetDefaults();
}

TEST(Ragdoll, BroadcasterWithoutAPuppetPushesItsOwnBody) {
  Yard y;
  // Without gravity the hit is the only thing that changes the velocity; the yard's destructor
  // restores the usual value.
  Physics::gravity = {0, 0, 0};
  GameObject* go = GameObject::Create("bone");
  go->transform()->SetPosition({0, 2, 0});
  go->AddComponent<SphereCollider>(0.1f);
  auto* rb = go->AddComponent<Rigidbody>();
  auto* b = go->AddComponent<CollisionBroadcaster>();
  b->Hit(10, {0, 0, 50}, {0, 2, 0});
  y.tw.StepFrames(2);
  // Force times one step gives the speed for a mass of 1. Two frames are run, so a force that
  // stayed on would show as too much speed.
  EXPECT_NEAR(rb->velocity().z, 50 * Time::fixedDeltaTime, 1e-3f);  // one step of the force
}

}  // namespace

namespace {

// The thigh's turn about the character's +X (negative: swung forward), degrees.
float ThighSwing(const HumanoidPuppet& p, HumanoidPart leg) {
  Vector3 down = p.part(leg)->transform()->rotation() * Vector3::down();
  // A leg hanging straight down gives atan2(0, 1) = 0, and one pointing along +Z gives atan2(-1,
  // 0) = -90 degrees.
  return std::atan2(-down.z, -down.y) * Mathf::Rad2Deg;
}

TEST(HumanoidGait, LegsSwingInTurnWhileWalkingAndRestWhenStill) {
  Yard y;
  HumanoidPuppet p = y.Make({0, 0, 0});
  ASSERT_TRUE(p.gait);
  float lo = 0, hi = 0;
  for (int i = 0; i < 100; ++i) {  // 2 s at 3 m/s
    p.character->Translate({0, 0, 0.06f}, Space::World);
    y.tw.StepFrames(1);
    float l = ThighSwing(p, HumanoidPart::UpperLegL), r = ThighSwing(p, HumanoidPart::UpperLegR);
    // The first 21 frames are left out while the gait gets going from standing.
    if (i > 20) {
      // Legs on opposite sides give a negative product, while two legs both 12 degrees forward
      // would give 144; the bound of 1 leaves room for the moment they pass each other.
      EXPECT_LT(l * r, 1.0f);  // the legs are never forward together
    }
    lo = std::min(lo, l);
    hi = std::max(hi, l);
  }
  EXPECT_LT(lo, -12.0f);  // the puppet's leg, not only the bone, swings both ways
  EXPECT_GT(hi, 12.0f);
  EXPECT_LT(Pos(p, HumanoidPart::LowerLegL).y, 0.35f);  // still on its feet, not floating
  EXPECT_GT(Pos(p, HumanoidPart::Head).y, 1.6f);

  // With the character still, the swing has to die out and the legs return to hanging straight.
  y.tw.StepSeconds(1.5f);
  EXPECT_NEAR(ThighSwing(p, HumanoidPart::UpperLegL), 0, 3.0f);
  EXPECT_LT(WorstPoseError(p), 0.05f);
}

}  // namespace
