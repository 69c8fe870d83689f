/*
 * Takes pooled skeletons through standing, guarding, chasing, being hit and dying, and checks
 * their state, movement and physics along the way. Most scenarios spawn one in the arena, step
 * past its two-second stand, then move the player or call DoDamage directly. The skeleton kind,
 * the shared alert, the random seed and the game over event are global, so they are set or cleared
 * before the spawn that depends on them.
 */
#include "game/combat/new_enemy.h"

#include "game/combat/skeleton_kind.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/game_data.h"
#include "platform/engine/nav/nav_mesh.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/ragdoll/ragdoll.h"
#include "scenes/combat/combat_templates.h"
#include "skeleton_arena_fixture.h"

using namespace bb;
using namespace damage_test;

namespace {

TEST(SkeletonKind, VariantTable) {
  using K = GameData::SkeletonType;
  struct Row {
    K kind;
    SkeletonVariants shown;
  };
  // The flags are positional and follow the field order of SkeletonVariants, so reordering those
  // fields changes what each row means. Normal shows a single piece, and Dark shows that same
  // piece along with two others.
  const Row rows[] = {
      {K::Normal, {false, true, false, false, false, false, false, false}},
      {K::Fresh, {false, false, false, true, true, false, false, false}},
      {K::Dark, {true, true, true, false, false, false, false, false}},
      {K::Mage, {false, false, false, false, false, true, true, true}},
  };
  for (const Row& r : rows) EXPECT_EQ(SkeletonKindVariants(r.kind), r.shown) << static_cast<int>(r.kind);
}

class NewEnemyTest : public SkeletonArena {
 protected:
  // The NewEnemy component sits on a child of the pooled root. Despawning therefore has to go
  // through its parent, as the callers do.
  NewEnemy* Spawn() {
    GameObject* s = MyPoolManager::Spawn(Templates::Find("skeletonTemplate"));
    return s->GetComponentInChildren<NewEnemy>();
  }
  // Searches from the parent, because the ragdoll bodies need not lie below the NewEnemy object
  // itself. The name must match exactly, and a miss gives null, which callers check before use.
  Rigidbody* Part(NewEnemy* e, const char* name) {
    for (auto* rb : e->transform()->parent()->gameObject()->GetComponentsInChildren<Rigidbody>())
      if (rb->gameObject()->name == name) return rb;
    return nullptr;
  }
};

TEST_F(NewEnemyTest, StandsTwoSecondsThenRunsToACoverPoint) {
  NewEnemy* e = nullptr;
  // The cover point is a random choice, so each seed from 1 to 29 gets a try until one sends the
  // skeleton somewhere else. Movement can be measured only on such a run.
  for (uint64_t seed = 1; seed < 30; ++seed) {
    Random::InitState(seed);
    e = Spawn();
    Vector3 born = e->transform()->position();
    tw.StepSeconds(1.9f);
    EXPECT_EQ(e->transform()->position(), born);
    EXPECT_FALSE(e->myAgent->enabled());
    tw.StepSeconds(0.2f);
    ASSERT_TRUE(e->myAgent->enabled());
    EXPECT_EQ(e->myAgent->speed, 4);
    // A target under 1 m from the birthplace gives no run to time, so this skeleton goes back to
    // the pool before the next seed.
    if (Vector3::Distance(e->myTargetPos, born) < 1) {
      MyPoolManager::Despawn(e->transform()->parent()->gameObject());
      continue;
    }
    tw.StepSeconds(0.5f);  // let it reach speed
    Vector3 a = e->transform()->position();
    // At speed 4 a full second covers about 4 m. The bounds of 3.0 and 4.2 allow for some loss on
    // the way but not for a wrong speed.
    tw.StepSeconds(1);
    float moved = Vector3::Distance(a, e->transform()->position());
    EXPECT_GT(moved, 3.0f);
    EXPECT_LT(moved, 4.2f);
    EXPECT_EQ(e->currentState, NewEnemy::State::Guard);
    return;
  }
  FAIL() << "never chose the other cover point";
}

TEST_F(NewEnemyTest, FiveBulletsOfTwentyKillAndTheBodyGoesLimp) {
  NewEnemy* e = Spawn();
  tw.StepSeconds(0.1f);
  Rigidbody* spine = Part(e, "Spine");
  ASSERT_NE(spine, nullptr);
  const Template* bullet = Templates::Find("playerBullet_M4A1");
  // Health goes 100, 80, 60, 40, 20, 0. The check at the top of each pass shows that the skeleton
  // is still alive before the fifth bullet, so death comes exactly at zero.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(e->isDie) << i;
    // The spine is located again for each shot, since the body may have shifted after the last
    // one. The bullet starts 3 m behind that point on z and flies along +z, and it is spawned
    // first and then told to fire.
    Vector3 target = spine->transform()->position();
    GameObject* b = MyPoolManager::Spawn(bullet, target - Vector3{0, 0, 3}, Quaternion::identity());
    b->SendMessage("OnMessage_CanFire");
    tw.StepFrames(1);
    EXPECT_EQ(e->currentHealth, 100 - 20 * (i + 1));
  }
  EXPECT_TRUE(e->isDie);
  EXPECT_EQ(e->ragdollController->state(), PuppetState::Dead);
  EXPECT_FALSE(e->mimimapPoint->activeSelf());
  // The dead state is set at once, while the weights are checked after 3 s: pinning is then fully
  // gone and the muscles have dropped to their dead value.
  tw.StepSeconds(3);
  EXPECT_FLOAT_EQ(e->ragdollController->pinWeight, 0);
  EXPECT_NEAR(e->ragdollController->muscleWeight, e->deadMuscleWeight, 1e-4f);
}

// Armour, hats and the staff fall with the body instead of hanging where it stood.
TEST_F(NewEnemyTest, KindPartsFallWithTheKilledBody) {
  struct Case {
    GameData::SkeletonType kind;
    // A pointer to member lets one loop read a different piece of the skeleton in each case; body
    // names the ragdoll part that piece should ride on.
    Ref<GameObject> NewEnemy::*part;
    const char* body;
  } cases[] = {
      {GameData::SkeletonType::Dark, &NewEnemy::DarkObjA, "Head"},
      {GameData::SkeletonType::Dark, &NewEnemy::DarkObjB, "Spine"},
      {GameData::SkeletonType::Dark, &NewEnemy::DarkObjC, "Spine"},
      {GameData::SkeletonType::Mage, &NewEnemy::MageObjA, "Head"},
      {GameData::SkeletonType::Mage, &NewEnemy::MageObjB, "Spine"},
      {GameData::SkeletonType::Mage, &NewEnemy::MageObjC, "LowerArmR"},
      {GameData::SkeletonType::Fresh, &NewEnemy::FreshObjB, "Spine"},
  };
  for (const Case& c : cases) {
    // The kind must be set before the spawn, because it decides which pieces are active on the
    // skeleton that comes out.
    GameData::CurrentSkeletonType = c.kind;
    NewEnemy* e = Spawn();
    tw.StepSeconds(0.1f);
    GameObject* part = (e->*c.part).get();
    Rigidbody* body = Part(e, c.body);
    ASSERT_TRUE(part && body) << c.body;
    ASSERT_TRUE(part->activeInHierarchy()) << c.body;
    const float standing = part->transform()->position().y;
    e->DoDamage(1000, nullptr, 0, 0, Ray{body->transform()->position(), Vector3::forward()}, RaycastHit{});
    tw.StepSeconds(3);
    // Two checks are needed: a drop of over 0.5 m shows that the piece fell, and staying within
    // 0.35 m of its body shows that it fell with that body and not on its own.
    EXPECT_LT(part->transform()->position().y, standing - 0.5f) << c.body;
    EXPECT_LT(Vector3::Distance(part->transform()->position(), body->transform()->position()), 0.35f) << c.body;
    MyPoolManager::Despawn(e->transform()->parent()->gameObject());
    tw.StepFrames(1);
  }
  // The kind is static and outlives this test, so later spawns would otherwise still be Mage or
  // Fresh.
  GameData::CurrentSkeletonType = GameData::SkeletonType::Normal;
}

TEST_F(NewEnemyTest, AHitBeforeBeingSpottedSetsItOnThePlayer) {
  NewEnemy* e = Spawn();
  tw.StepSeconds(2.1f);
  Rigidbody* spine = Part(e, "Spine");
  RaycastHit hit;
  hit.point = spine->transform()->position();
  e->DoDamage(10, nullptr, 10, 500, Ray(hit.point, Vector3::forward()), hit);
  // The player stands out of sight range, so only the hit can have caused the chase. It wakes this
  // one skeleton and leaves the shared alert down.
  EXPECT_TRUE(e->hasFindPlayer);
  EXPECT_EQ(e->currentState, NewEnemy::State::Trace);
  EXPECT_FALSE(MyData::hasFindPlayer);
}

// A chasing skeleton stops where it is when the game is over, and stays there.
TEST_F(NewEnemyTest, AChasingSkeletonStopsAtGameOver) {
  // The event is static, so handlers left from earlier would run on Raise. Clearing has to come
  // before the spawn, or it would also drop what the skeleton itself adds.
  Tovo_GameUI::OnGameOver.Clear();
  NewEnemy* e = Spawn();
  tw.StepSeconds(2.1f);
  player->transform()->SetPosition(e->transform()->position() + Vector3{0, 0, 25});
  RaycastHit hit;
  e->DoDamage(10, nullptr, 0, 0, Ray(e->transform()->position(), Vector3::forward()), hit);  // sets it on the player
  tw.StepSeconds(3);  // a guard's pause at its cover point ends first
  ASSERT_EQ(e->currentState, NewEnemy::State::Trace);
  const Vector3 earlier = e->transform()->position();
  tw.StepFrames(7);  // inside a wait
  const Vector3 before = e->transform()->position();
  // Without proof that it was running, the later checks would also pass for a skeleton that had
  // never moved.
  ASSERT_GT(Vector3::Distance(before, earlier), 0.2f) << "running to the player";
  Tovo_GameUI::OnGameOver.Raise();
  tw.StepSeconds(1);
  const Vector3 stopped = e->transform()->position();
  EXPECT_LT(Vector3::Distance(stopped, before), 1.5f) << "no more than its slowing down";
  tw.StepSeconds(2);
  EXPECT_LT(Vector3::Distance(e->transform()->position(), stopped), 0.05f);
  EXPECT_FALSE(e->IsRunning("DoAIAction"));
  Tovo_GameUI::OnGameOver.Clear();
}

// The range is strict, the sight line must be clear, and the view cone counts
// only until the shared alert is up; a spot inside the cone raises it.
TEST_F(NewEnemyTest, SpotsThePlayerByRangeSightAndConeOrTheSharedAlert) {
  struct Case {
    const char* what;
    float ahead;  // metres along the skeleton's forward direction
    bool alert;
    bool wall;
    bool spotted;
  };
  const Case cases[] = {
      {"29.5 m ahead", 29.5f, false, false, true},
      {"30 m ahead", 30, false, false, false},
      {"10 m behind", -10, false, false, false},
      {"10 m behind with the alert up", -10, true, false, true},
      {"10 m ahead behind a wall", 10, false, true, false},
  };
  for (const Case& c : cases) {
    // A case that spots the player leaves the shared alert up, so it is set afresh for each case
    // before the spawn.
    MyData::hasFindPlayer = c.alert;
    NewEnemy* e = Spawn();
    e->runSpeed = 0;  // stays where it was born
    tw.StepSeconds(2.05f);
    Vector3 at = e->transform()->position();
    Vector3 fwd = e->transform()->forward();
    // The case distances are added along z, so they mean ahead and behind only while the skeleton
    // faces +z.
    ASSERT_NEAR(fwd.z, 1, 1e-3f) << c.what;
    player->transform()->SetPosition(at + Vector3{0, 0, c.ahead});
    // The wall stands halfway to the player: for 10 m ahead it is centred 5 m away, across the
    // sight line.
    GameObject* wall = c.wall ? Box("wall", at + Vector3{0, 1.5f, c.ahead / 2}, {6, 4, 0.5f}) : nullptr;
    tw.StepSeconds(0.5f);
    EXPECT_EQ(e->hasFindPlayer, c.spotted) << c.what;
    EXPECT_EQ(e->currentState == NewEnemy::State::Trace, c.spotted) << c.what;
    EXPECT_EQ(MyData::hasFindPlayer, c.alert || c.spotted) << c.what;
    MyPoolManager::Despawn(e->transform()->parent()->gameObject());
    if (wall) bb::Destroy(wall);
    tw.StepFrames(1);
  }
}

// A killing hit pushes ten times harder through the broadcaster, five times directly.
TEST_F(NewEnemyTest, KillingHitPushesHarder) {
  struct Case {
    bool broadcaster;
    float ratio;
  };
  for (Case c : {Case{true, 10}, Case{false, 5}}) {
    // Index 0 holds the speed after a hit that leaves 80 of 100 health, index 1 the speed after
    // the same 20 damage takes the last 20. Only the kill differs, so the quotient is the extra
    // push.
    float speeds[2];
    for (int kill = 0; kill < 2; ++kill) {
      auto* enemy = tw.Make("enemy")->AddComponent<NewEnemy>();
      enemy->currentHealth = kill ? 20 : 100;
      auto* part = Box("part", {0, 10, 0}, {0.3f, 0.3f, 0.3f}, CombatLayers::Ragdoll);
      auto* rb = part->AddComponent<Rigidbody>();
      // Without gravity the speed measured two frames later comes from the hit alone.
      rb->SetUseGravity(false);
      auto* b = c.broadcaster ? part->AddComponent<CollisionBroadcaster>() : nullptr;
      RaycastHit hit;
      hit.point = part->transform()->position();
      hit.collider = part->GetComponent<Collider>();
      tw.StepFrames(1);
      enemy->DoDamage(20, b, 10, 1, Ray(hit.point - Vector3::forward(), Vector3::forward()), hit);
      tw.StepFrames(2);
      speeds[kill] = rb->velocity().magnitude();
      Destroy(part);
      Destroy(enemy->gameObject());
      tw.StepFrames(1);
    }
    ASSERT_GT(speeds[0], 0) << c.broadcaster;
    EXPECT_NEAR(speeds[1] / speeds[0], c.ratio, c.ratio * 0.02f) << c.broadcaster;
  }
}

TEST_F(NewEnemyTest, AfterItsFirstShotItKeepsFacingThePlayer) {
  MyData::hasFindPlayer = true;  // the alert is out: range and sight are enough
  NewEnemy* e = Spawn();
  Vector3 p = e->transform()->position();
  player->transform()->SetPosition(p + Vector3{0, 0, 2});
  ASSERT_TRUE(tw.StepUntil([&] { return e->lookAtPlayer; }, 5));
  tw.StepSeconds(0.5f);
  // Height is dropped, so only the turn about the vertical axis counts; the result is in degrees.
  auto facing = [&] {
    Vector3 to = player->transform()->position() - e->transform()->position();
    to.y = 0;
    return Vector3::Angle(e->transform()->forward(), to);
  };
  EXPECT_LT(facing(), 5);
  // The player steps away to the side: it runs after the player, face first.
  player->transform()->SetPosition(p + Vector3{8, 0, -4});
  // Seen from the spawn point the player is now about 117 degrees away from +z, so a skeleton that
  // kept its old heading would fail the check below.
  tw.StepSeconds(2.6f);  // the pause after the shot, then the chase
  EXPECT_EQ(e->currentState, NewEnemy::State::Trace);
  EXPECT_LT(facing(), 5);
}
}  // namespace
