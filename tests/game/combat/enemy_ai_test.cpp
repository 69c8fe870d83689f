/*
 * Runs the Enemy behaviour of a hand-built skeleton in the small level of EnemyFixture. Enabling a
 * skeleton moves it to a birth point and puts it in Guard; raising OnEnemyStartMove starts its
 * DoAIAction and CheckFindPlayer routines, and sight, hits, player flags and game over then change
 * its state. Damage goes in through Tovo_DamageHandler, and deaths come out as a lower enemy count
 * on the level controller. Tests that need exact distances call Place and PlayerAt after creation,
 * because the birth point would override an earlier position. The flags in MyData are shared by
 * all skeletons.
 */
#include <set>

#include "enemy_fixture.h"
#include "game/combat/enemy.h"

using namespace bb;
using State = Enemy::CurrentState;

namespace enemy_test {
namespace {

class EnemyTest : public EnemyFixture {
 protected:
  // A skeleton built by hand: agent, health, behaviour; a model with the
  // animator, a head, a marker and one kinematic body on the root.
  GameObject* MakeSkeleton(bool standStill = true) {
    GameObject* go;
    {
      // Head, marker, speeds and destroy mode are all set before the scope closes and the skeleton
      // is handed to the test.
      BuildScope scope;
      go = GameObject::Create("walkingSkeleton");
      go->AddComponent<NavMeshAgent>();
      auto* dh = go->AddComponent<Tovo_DamageHandler>();
      // Keeps the object after death, so the tests can inspect the dead skeleton and enable it
      // again.
      dh->myDestroyMode = Tovo_DamageHandler::DestroyMode::DestroyWhenGameOver;
      go->AddComponent<CapsuleCollider>(0.3f, 1.8f, 1, Vector3(0, 0.9f, 0));
      go->AddComponent<Rigidbody>();
      auto* model = GameObject::Create("model", go->transform());
      model->AddComponent<Animator>(TriggerController({"IsRun", "IsAttack", "IsIdle", "IsGetHit", "IsWalk"}));
      auto* head = GameObject::Create("head", model->transform());
      head->transform()->SetLocalPosition({0, 1.6f, 0});
      auto* marker = GameObject::Create("miniMap", go->transform());
      marker->tag = "MiniMapPoint";
      auto* e = go->AddComponent<Enemy>();
      e->myHeadTransform = head->transform();
      e->EnemyMiniMap = marker;
      if (standStill) e->walkSpeed = e->runSpeed = 0;  // distances stay as the test set them
    }
    return go;
  }
  static Enemy* Ai(GameObject* go) { return go->GetComponent<Enemy>(); }
  // The controller has a single state and no transitions to use up a trigger, so a trigger stays
  // readable here until it is reset.
  static bool Triggered(GameObject* go, const char* name) {
    return go->GetComponentInChildren<Animator>()->GetBool(name);
  }
};

TEST_F(EnemyTest, BornOnAChildOfTheRootNeverOnTheRoot) {
  GameObject* s = MakeSkeleton();
  std::set<float> xs;
  // Each switch off and on draws a birth point again. If the three are equally likely, 30 draws
  // miss one of them about once in 60,000 runs.
  for (int i = 0; i < 30; ++i) {
    Vector3 p = s->transform()->position();
    EXPECT_NEAR(p.z, -10, 0.01f) << "the root stands at z = -20";
    // Rounding absorbs small placement differences, so each birth point gives one key in the set.
    xs.insert(std::round(p.x));
    s->SetActive(false);
    s->SetActive(true);
  }
  EXPECT_EQ(xs, (std::set<float>{-6, 0, 6}));
}

TEST_F(EnemyTest, StandsInGuardWithoutRoutinesUntilTheLevelSaysMove) {
  GameObject* s = MakeSkeleton();
  tw.StepSeconds(1);
  EXPECT_EQ(Ai(s)->myCurrentState, State::Guard);
  EXPECT_FALSE(Ai(s)->IsRunning("DoAIAction"));
  ui->OnEnemyStartMove.Raise();
  EXPECT_TRUE(Ai(s)->IsRunning("DoAIAction"));
  EXPECT_TRUE(Ai(s)->IsRunning("CheckFindPlayer"));
  // A repeated raise must not start second copies of the routines, which would run the behaviour
  // twice over.
  size_t routines = tw.world().routineCount();
  ui->OnEnemyStartMove.Raise();  // a second wave's raise
  EXPECT_EQ(tw.world().routineCount(), routines);
}

TEST_F(EnemyTest, GuardWalksToACoverPoint) {
  GameObject* s = MakeSkeleton(false);
  ui->OnEnemyStartMove.Raise();
  // The target is read without stepping a frame, so it must be chosen during the raise itself.
  Vector3 target = Ai(s)->myTargetPos;
  // The cover points stand at x = -10 and x = 10 in world space, while their root is at x = 10, z
  // = 20. Local positions would fail here.
  EXPECT_NEAR(std::fabs(target.x), 10, 0.01f);
  EXPECT_NEAR(target.z, -30, 0.01f);
  float before = EnemyCommon::FlatDistance(s->transform()->position(), target);
  tw.StepSeconds(3);
  EXPECT_LT(EnemyCommon::FlatDistance(s->transform()->position(), target), before - 3);
}

// One row of the detection table. The field detected is the expected value of both the skeleton's
// own flag and the shared one in MyData.
struct SightCase {
  const char* name;
  Vector3 offset;  // player from the skeleton (skeleton faces +Z)
  bool sharedAlert;
  bool wall;
  bool detected;
};

TEST_F(EnemyTest, DetectionByRangeSightAndCone) {
  const SightCase cases[] = {
      {"30 m ahead: range is strict", {0, 0, 30}, false, false, false},
      {"29.9 m ahead", {0, 0, 29.9f}, false, false, true},
      {"84 deg off the nose",
       {std::sin(84 * Mathf::Deg2Rad) * 10, 0, std::cos(84 * Mathf::Deg2Rad) * 10},
       false,
       false,
       true},
      {"behind, no alert", {0, 0, -10}, false, false, false},
      {"behind, shared alert set", {0, 0, -10}, true, false, true},
      {"ahead behind a wall", {0, 0, 10}, false, true, false},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    MyData::hasFindPlayer = false;
    GameObject* s = MakeSkeleton();
    Place(s, {0, 0, 0});
    // Set only after the skeleton exists and has been placed, so the row's alert is what the
    // routines find when they start.
    MyData::hasFindPlayer = c.sharedAlert;  // enabling clears the player flags only
    PlayerAt(s, c.offset);
    // At 5 m the wall stands between the skeleton and the player at 10 m.
    GameObject* wall = c.wall ? Wall(s->transform()->position() + Vector3(0, 1, 5)) : nullptr;
    ui->OnEnemyStartMove.Raise();
    tw.StepSeconds(1.2f);
    EXPECT_EQ(Ai(s)->hasFindPlayer, c.detected);
    EXPECT_EQ(Ai(s)->myCurrentState != State::Guard, c.detected);
    EXPECT_EQ(MyData::hasFindPlayer, c.detected);
    // Destroyed at once, because a leftover skeleton would also answer the next raise and could
    // set the shared alert for the wrong case.
    DestroyImmediate(s);
    if (wall) DestroyImmediate(wall);
  }
}

TEST_F(EnemyTest, AttackRangeIncludesItsLimit) {
  // With the skeleton at the origin the distance is exactly d, so 2.8 tests the limit itself. Zero
  // speed keeps the skeleton from closing the extra 0.1 m in the second case.
  for (float d : {2.8f, 2.9f}) {
    SCOPED_TRACE(d);
    GameObject* s = MakeSkeleton();
    Place(s, {0, 0, 0});
    PlayerAt(s, {0, 0, d});
    ui->OnEnemyStartMove.Raise();
    tw.StepSeconds(1.2f);
    EXPECT_EQ(Ai(s)->myCurrentState == State::Attack, d <= 2.8f);
    if (d <= 2.8f) {
      EXPECT_TRUE(Triggered(s, "IsAttack"));
    }
    DestroyImmediate(s);
  }
}

TEST_F(EnemyTest, HitWhileGuardingTracesWithoutRaisingTheAlert) {
  GameObject* s = MakeSkeleton();
  Place(s, {0, 0, 0});
  PlayerAt(s, {0, 0, -20});  // behind: never seen
  ui->OnEnemyStartMove.Raise();
  s->GetComponent<Tovo_DamageHandler>()->Damage(20);
  EXPECT_EQ(Ai(s)->myCurrentState, State::Trace);
  EXPECT_TRUE(Ai(s)->hasFindPlayer);
  // A hit alerts only the skeleton that was struck; raising the shared flag would let the others
  // detect a player behind them.
  EXPECT_FALSE(MyData::hasFindPlayer);
  // Once the player is found there is nothing left to look for, so the search routine ends.
  EXPECT_FALSE(Ai(s)->IsRunning("CheckFindPlayer"));
  EXPECT_TRUE(Triggered(s, "IsGetHit"));

  // The trigger is still set from the first hit, and the next check would pass without a new one.
  s->GetComponentInChildren<Animator>()->ResetTrigger("IsGetHit");
  s->GetComponent<Tovo_DamageHandler>()->Damage(20);  // tracing: only the hit trigger
  EXPECT_EQ(Ai(s)->myCurrentState, State::Trace);
  EXPECT_TRUE(Triggered(s, "IsGetHit"));
}

TEST_F(EnemyTest, PlayerDeathHoldsAttackersAndAContinueSendsThemOnOnce) {
  GameObject* s = MakeSkeleton();
  Place(s, {0, 0, 0});
  PlayerAt(s, {0, 0, 2});
  ui->OnEnemyStartMove.Raise();
  // At 2 m the player is inside the 2.8 m attack range.
  ASSERT_TRUE(tw.StepUntil([&] { return Ai(s)->myCurrentState == State::Attack; }, 2));
  MyData::isPlayerDie = true;
  tw.StepFrames(2);
  EXPECT_EQ(Ai(s)->myCurrentState, State::PlayerDie);
  // The state has to hold for as long as the player stays dead, not just for the frame that
  // noticed it.
  tw.StepSeconds(1);
  EXPECT_EQ(Ai(s)->myCurrentState, State::PlayerDie);

  MyData::isPlayerReborn = true;  // stays set after a continue
  ASSERT_TRUE(tw.StepUntil([&] { return Ai(s)->myCurrentState == State::PlayerReborn; }, 1));
  ASSERT_TRUE(tw.StepUntil([&] { return Ai(s)->myCurrentState == State::Attack; }, 2));
  // The flag stays set, so Attack sends it through PlayerReborn once more, and only once.
  int rebornPasses = 0;
  State last = Ai(s)->myCurrentState;
  for (int i = 0; i < 192; ++i) {
    tw.StepFrames(1);
    State now = Ai(s)->myCurrentState;
    // Counts entries into PlayerReborn rather than frames spent there, so a stay of several frames
    // adds one.
    rebornPasses += now == State::PlayerReborn && last != State::PlayerReborn;
    last = now;
  }
  EXPECT_EQ(rebornPasses, 1);
  // This flag is set by now while isPlayerReborn is still true, and the skeleton stays in Attack
  // instead of looping.
  EXPECT_TRUE(Ai(s)->hasSetPlayerRebornState);
  EXPECT_EQ(Ai(s)->myCurrentState, State::Attack);
}

TEST_F(EnemyTest, DeathReportsOnceAndKeepsCollidersUntilSetDie) {
  GameObject* s = MakeSkeleton();
  auto* dh = s->GetComponent<Tovo_DamageHandler>();
  auto* body = s->GetComponent<CapsuleCollider>();
  ui->OnEnemyStartMove.Raise();
  dh->Damage(1000);
  s->SendMessage("DoDieMessage");  // a second report must not count twice
  // The count starts at 10, so 8 would mean that the second message was counted too.
  EXPECT_EQ(ui->currentLevelEnemyCount, 9);
  EXPECT_EQ(Ai(s)->myCurrentState, State::Die);
  EXPECT_TRUE(Ai(s)->isDie);
  EXPECT_FALSE(Ai(s)->IsRunning("DoAIAction"));
  EXPECT_FALSE(s->GetComponent<NavMeshAgent>()->enabled());
  EXPECT_FALSE(s->transform()->Find("miniMap")->gameObject()->activeSelf());
  // Only the objects below the root drop to layer 0; the root keeps the Enemy layer in death.
  EXPECT_EQ(s->layer, CombatLayers::Enemy);
  EXPECT_EQ(s->transform()->Find("model")->gameObject()->layer, 0);

  // The checks at 1.4 s and 1.6 s bracket the moment when the colliders go off. Until then the
  // body stays solid.
  tw.StepSeconds(1.4f);
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(body->isTrigger());
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(body->enabled());
  EXPECT_TRUE(body->isTrigger());
  EXPECT_EQ(ui->currentLevelEnemyCount, 9);
}

TEST_F(EnemyTest, LayersInLifeAndDeathSpareWeaponsAndMarkers) {
  // Must differ from 0 and from CombatLayers::Enemy, or an object that was spared would look the
  // same as one that was changed.
  constexpr int kStart = 3;
  struct Case {
    const char* name;
    const char* parent;
    const char* tag;
    bool active;
    int living;  // after an enable
    int dead;    // after the death
  };
  // Order matters: the sword has to exist before the hilt can be created under it.
  const Case cases[] = {
      {"plain", "model", "", true, CombatLayers::Enemy, 0},
      {"sleeping", "model", "", false, kStart, 0},  // death reaches inactive objects too
      {"sword", "model", "Weapon", true, kStart, kStart},
      {"hilt", "sword", "", true, CombatLayers::Enemy, 0},  // only the tagged object itself is spared
      {"mark", "model", "MiniMapPoint", true, kStart, kStart},
  };
  GameObject* s = MakeSkeleton();
  // The parts are added while the skeleton is off, so the enable further down is what assigns
  // their living layers.
  s->SetActive(false);
  for (const Case& c : cases) {
    Transform* parent = s->transform()->Find(c.parent);
    // The sword is not a direct child of the root, so the hilt's parent is looked up under the
    // model.
    if (!parent) parent = s->transform()->Find("model")->Find(c.parent);
    ASSERT_NE(parent, nullptr) << c.name;
    auto* go = GameObject::Create(c.name, parent);
    go->tag = c.tag;
    go->layer = kStart;
    go->SetActive(c.active);
  }
  auto layerOf = [&](const char* name) {
    // Passing true includes inactive objects; without it the sleeping part would not be found and
    // would give -1.
    for (Transform* t : s->GetComponentsInChildren<Transform>(true))
      if (t->gameObject()->name == name) return t->gameObject()->layer;
    return -1;
  };
  s->SetActive(true);
  EXPECT_EQ(s->layer, CombatLayers::Enemy);
  for (const Case& c : cases) EXPECT_EQ(layerOf(c.name), c.living) << c.name << " in life";
  s->GetComponent<Tovo_DamageHandler>()->Damage(1000);
  EXPECT_EQ(s->layer, CombatLayers::Enemy);
  for (const Case& c : cases) EXPECT_EQ(layerOf(c.name), c.dead) << c.name << " in death";
}

TEST_F(EnemyTest, ReuseFromThePoolRevivesWithFullHealthAndClearsPlayerFlags) {
  GameObject* s = MakeSkeleton();
  auto* dh = s->GetComponent<Tovo_DamageHandler>();
  ui->OnEnemyStartMove.Raise();
  dh->Damage(1000);
  // Long enough for the colliders to have been switched off, so the revival has something to undo.
  tw.StepSeconds(2);
  s->SetActive(false);
  // Health is refilled when the skeleton is switched off, before it is enabled again.
  EXPECT_EQ(dh->currentHealth, dh->maxHealth);
  MyData::isPlayerDie = MyData::isPlayerReborn = true;
  s->SetActive(true);
  EXPECT_FALSE(MyData::isPlayerDie);
  EXPECT_FALSE(MyData::isPlayerReborn);
  EXPECT_FALSE(Ai(s)->isDie);
  EXPECT_EQ(Ai(s)->myCurrentState, State::Guard);
  EXPECT_TRUE(s->GetComponent<NavMeshAgent>()->enabled());
  EXPECT_TRUE(s->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_EQ(s->transform()->Find("model")->gameObject()->layer, CombatLayers::Enemy);
  EXPECT_TRUE(s->transform()->Find("miniMap")->gameObject()->activeSelf());
  EXPECT_EQ(s->transform()->Find("miniMap")->gameObject()->layer, 0) << "the marker keeps its layer";
  // The second enable must not add the root's body to the list again.
  EXPECT_EQ(Ai(s)->ragdollRigidbodys.size(), 1u);
  // Waking up in Guard does not restart the routines, so the revived skeleton needs its own raise.
  ui->OnEnemyStartMove.Raise();
  dh->Damage(1000);
  // 10 less two deaths: the revived skeleton may report again because isDie was cleared.
  EXPECT_EQ(ui->currentLevelEnemyCount, 8);
}

TEST_F(EnemyTest, GameOverHoldsTheSkeletonStill) {
  GameObject* s = MakeSkeleton(false);
  ui->OnEnemyStartMove.Raise();
  tw.StepSeconds(0.5f);
  Tovo_GameUI::OnGameOver.Raise();
  // The state changes within the raise itself, while the routines are given half a second to end.
  EXPECT_EQ(Ai(s)->myCurrentState, State::None);
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(Ai(s)->IsRunning("DoAIAction"));
  EXPECT_FALSE(Ai(s)->IsRunning("CheckFindPlayer"));
}

}  // namespace
}  // namespace enemy_test
