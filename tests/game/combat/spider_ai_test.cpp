/*
 * Puts spiders and walking skeletons at set distances from the player and checks what they show,
 * when they notice and strike, and when they stop. An enemy is made from its template and placed;
 * raising OnEnemyStartMove sets it going, and then time is stepped or damage dealt. The shared
 * alert, the player's death and the drawn skeleton variant live in MyData, and the level's state
 * in the ui object, so a value set there must be in place before the AI next reads it.
 */
#include <set>

#include "enemy_fixture.h"
#include "game/combat/enemy.h"
#include "game/combat/muzzle_flash_blink.h"
#include "game/combat/spider_ai.h"
#include "game/combat/tovo_ai_shooter.h"
#include "game/combat/tovo_random_spider.h"
#include "game/combat/tovo_skeleton_control.h"
#include "game/util/my_pool_manager.h"
#include "scenes/enemies/enemy_templates.h"

using namespace bb;
using SState = SpiderAI::CurrentState;

namespace enemy_test {
namespace {

class SpiderTest : public EnemyFixture {
 protected:
  // The base set-up runs first, and the templates must be registered before MakeSpider looks one
  // up.
  void SetUp() override {
    EnemyFixture::SetUp();
    RegisterEnemyTemplates();
  }
  GameObject* MakeSpider() {
    GameObject* go = Instantiate(Templates::Find(kSpiderTemplate), Vector3::zero(), Quaternion::identity());
    go->GetComponent<NavMeshAgent>()->speed = 0;  // distances stay as the test set them
    return go;
  }
  static SpiderAI* Ai(GameObject* go) { return go->GetComponent<SpiderAI>(); }
  // Each active body adds one, so a correct spider gives 1, and two bodies shown at once give 2.
  static int ActiveBodies(GameObject* go) {
    int n = 0;
    for (auto& b : Ai(go)->SpiderTypes) n += b->activeSelf();
    return n;
  }
};

TEST_F(SpiderTest, EachEnableShowsExactlyOneBodyDrawnAgain) {
  GameObject* s = MakeSpider();
  std::set<std::string> seen;
  // The first pass checks the body drawn when the spider was made, the later ones the body drawn
  // by each re-enable. If the three were equally likely, 20 draws would miss one of them less than
  // once in a thousand runs.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(ActiveBodies(s), 1);
    for (auto& b : Ai(s)->SpiderTypes)
      if (b->activeSelf()) {
        seen.insert(b->name);
        // The animator has to change along with the body, or animations would play on a hidden
        // one.
        EXPECT_EQ(Ai(s)->myAnimator.get(), b->GetComponent<Animator>());
      }
    s->SetActive(false);
    s->SetActive(true);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SpiderTest, RandomSpiderShowsOneBodyPerEnableAndCopesWithNone) {
  GameObject* go;
  Tovo_RandomSpider* rs;
  {
    BuildScope scope;
    go = GameObject::Create("randomSpider");
    rs = go->AddComponent<Tovo_RandomSpider>();
    for (const char* name : {"a", "b", "c"}) {
      GameObject* body = GameObject::Create(name, go->transform());
      // All three bodies start active, so an enable has to hide the other two as well as show its
      // choice.
      body->SetActive(true);
      rs->SpiderTypes.emplace_back(body);
    }
  }
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    int active = 0;
    for (auto& b : rs->SpiderTypes)
      if (b->activeSelf()) ++active, seen.insert(b->name);
    ASSERT_EQ(active, 1);
    go->SetActive(false);
    go->SetActive(true);
  }
  EXPECT_EQ(seen.size(), 3u);
  // An empty list has nothing to show and gives -1 in place of an index.
  EXPECT_EQ(ShowOneSpiderType({}), -1);
}

TEST_F(SpiderTest, DetectionRangeIsStrictAt35Metres) {
  for (float d : {35.0f, 34.9f}) {
    SCOPED_TRACE(d);
    // The shared alert is lowered for each distance, so that neither pass starts with the player
    // already found.
    MyData::hasFindPlayer = false;
    GameObject* s = MakeSpider();
    Place(s, {0, 0, -10});
    PlayerAt(s, {0, 0, d});
    ui->OnEnemyStartMove.Raise();
    tw.StepSeconds(1.2f);
    EXPECT_EQ(Ai(s)->hasFindPlayer, d < 35);
    EXPECT_EQ(Ai(s)->myCurrentState == SState::Guard, d >= 35);
    // Removed at once and not at the end of the frame, so the first spider is gone before the
    // second is made.
    DestroyImmediate(s);
  }
}

TEST_F(SpiderTest, AttacksOnceEveryThreeSecondsInRange) {
  GameObject* s = MakeSpider();
  Place(s, {0, 0, 0});
  PlayerAt(s, {0, 0, 2.8f});
  ui->OnEnemyStartMove.Raise();
  ASSERT_TRUE(tw.StepUntil([&] { return Ai(s)->myCurrentState == SState::Attack; }, 2));
  tw.StepSeconds(7.5f);  // attacks at 0, 3.0x and 6.0x s; each clip fires 0.4 s in
  GameObject* flash = s->GetComponent<Tovo_AIShooter>()->m_MuzzleFlash.get();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->name, "spiderTemplate(Clone)MuzzleFlash");
  // The shots fall at about 0.4, 3.4 and 6.4 s. A fourth would come after 9 s, so the 7.5 s window
  // leaves over a second of slack on both sides.
  EXPECT_EQ(flash->GetComponent<MuzzleFlashBlink>()->shots, 3);
}

TEST_F(SpiderTest, PlayerDeathHoldsItAndAContinueSendsItThroughRebornOnceMore) {
  GameObject* s = MakeSpider();
  Place(s, {0, 0, 0});
  PlayerAt(s, {0, 0, 2});
  ui->OnEnemyStartMove.Raise();
  ASSERT_TRUE(tw.StepUntil([&] { return Ai(s)->myCurrentState == SState::Attack; }, 2));
  MyData::isPlayerDie = true;
  // The death is noticed only when the next attack pass reads the flag, and passes are 3 s apart,
  // hence the limit of 3.5 s.
  ASSERT_TRUE(tw.StepUntil([&] { return Ai(s)->myCurrentState == SState::PlayerDie; }, 3.5f)) << "next attack pass";
  tw.StepSeconds(1);
  EXPECT_EQ(Ai(s)->myCurrentState, SState::PlayerDie);

  MyData::isPlayerReborn = true;
  // The attack pass that saw the death still ends with its 3 s wait.
  ASSERT_TRUE(tw.StepUntil([&] { return Ai(s)->myCurrentState == SState::PlayerReborn; }, 3.5f));
  // Back to the attack, once more through PlayerReborn from there, then it keeps attacking.
  int rebornPasses = 0;
  SState last = Ai(s)->myCurrentState;
  for (int i = 0; i < 600; ++i) {
    tw.StepFrames(1);
    SState now = Ai(s)->myCurrentState;
    // Counts entries into PlayerReborn, not frames spent there. last starts as PlayerReborn, so
    // the stay already under way is left out and only the one further pass is counted.
    rebornPasses += now == SState::PlayerReborn && last != SState::PlayerReborn;
    last = now;
  }
  EXPECT_EQ(rebornPasses, 1);
  EXPECT_TRUE(Ai(s)->hasSetPlayerRebornState);
  EXPECT_EQ(Ai(s)->myCurrentState, SState::Attack);
}

TEST_F(SpiderTest, AKillLeavesTheLevelCountAlone) {
  GameObject* s = MakeSpider();
  ui->OnEnemyStartMove.Raise();
  s->GetComponent<Tovo_DamageHandler>()->Damage(1000);
  EXPECT_EQ(ui->currentLevelEnemyCount, 10);
  EXPECT_EQ(Ai(s)->myCurrentState, SState::Die);
  // The AI coroutine ends at once with the kill, but the collider stays on for a while and is off
  // 1.6 s later.
  EXPECT_FALSE(Ai(s)->IsRunning("DoAIAction"));
  EXPECT_TRUE(s->GetComponent<BoxCollider>()->enabled());
  tw.StepSeconds(1.6f);
  EXPECT_FALSE(s->GetComponent<BoxCollider>()->enabled());
}

TEST_F(SpiderTest, HitWhileGuardingTraces) {
  GameObject* s = MakeSpider();
  PlayerAt(s, {0, 0, -20});
  ui->OnEnemyStartMove.Raise();
  s->GetComponent<Tovo_DamageHandler>()->Damage(20);
  // No time is stepped after the hit, so the damage call itself must change the state and end the
  // search coroutine. The shared alert stays down: being hit informs this spider only.
  EXPECT_EQ(Ai(s)->myCurrentState, SState::Trace);
  EXPECT_FALSE(MyData::hasFindPlayer);
  EXPECT_FALSE(Ai(s)->IsRunning("CheckFindPlayer"));
}

TEST_F(SpiderTest, BridgeCarriesTwoSpiders) {
  EXPECT_EQ(PlaceLevelSpiders("MazeWall"), 0);
  EXPECT_EQ(PlaceLevelSpiders("Bridge"), 2);
  // The total over the whole scene is two, which also shows that the call for MazeWall left
  // nothing behind.
  EXPECT_EQ(FindObjectsOfType<SpiderAI>().size(), 2u);
}

TEST_F(SpiderTest, WalkingSkeletonWearsADrawnVariantAndItsBlowHurtsThePlayer) {
  auto* pdh = player->AddComponent<PlayerDamageHandler>();
  player->AddComponent<CapsuleCollider>(0.4f, 1.8f, 1, Vector3(0, 0.9f, 0));
  float before = pdh->currentHealth;

  GameObject* s = SpawnWalkingSkeleton(Vector3::zero(), Quaternion::identity());
  EXPECT_NE(MyData::CurrentSkeletonType, MyData::SkeletonType::Skeleton_None);
  auto* rig = s->GetComponentInChildren<Tovo_SkeletonControl>();
  ASSERT_NE(rig, nullptr);
  // Comparing the two flags for inequality demands exactly one weapon: both shown or both hidden
  // would fail.
  EXPECT_NE(rig->Dagger->activeSelf(), rig->Spear->activeSelf());
  EXPECT_EQ(rig->Dagger->layer, 0) << "weapons keep their layer";

  auto* ai = s->GetComponent<Enemy>();
  // With both speeds at 0 the skeleton keeps the 2 m set below, so a blow depends on its attack
  // and not on its walk.
  ai->walkSpeed = ai->runSpeed = 0;
  Place(s, {0, 0, 0});
  PlayerAt(s, {0, 0, 2});
  s->GetComponent<Tovo_DamageHandler>()->Damage(20);  // wakes it into Trace
  ui->OnEnemyStartMove.Raise();
  s->GetComponent<Tovo_DamageHandler>()->Damage(20);
  ASSERT_TRUE(tw.StepUntil([&] { return pdh->currentHealth < before; }, 4));
  EXPECT_EQ(ai->myCurrentState, Enemy::CurrentState::Attack);
}

TEST_F(SpiderTest, APooledWalkingSkeletonWearsTheVariantDrawnForEachReuse) {
  // The pool has to exist before the first spawn, or there would be nothing to hand the same copy
  // back.
  tw.Make("MyPoolManager")->AddComponent<MyPoolManager>();
  using T = MyData::SkeletonType;
  GameObject* first = nullptr;
  std::set<int> drawn;
  for (int i = 0; i < 12; ++i) {
    GameObject* s = SpawnWalkingSkeleton(Vector3::zero(), Quaternion::identity());
    ASSERT_NE(s, nullptr);
    if (!first) first = s;
    EXPECT_EQ(s, first) << "the pool hands the same copy back";
    const T t = MyData::CurrentSkeletonType;
    drawn.insert(static_cast<int>(t));
    auto* rig = s->GetComponentInChildren<Tovo_SkeletonControl>();
    // Variants outside these four count as spear. Skeleton_Spear_BronzeShield_Helmet, for example,
    // must show the spear and the helmet and hide the dagger.
    const bool dagger = t == T::Skeleton_Dagger || t == T::Skeleton_Dagger_WoodenShield ||
                        t == T::Skeleton_Dagger_BronzeShield || t == T::Skeleton_Dagger_BronzeShield_Helmet;
    EXPECT_EQ(rig->Dagger->activeSelf(), dagger);
    EXPECT_EQ(rig->Spear->activeSelf(), !dagger);
    EXPECT_EQ(rig->Helmet->activeSelf(),
              t == T::Skeleton_Dagger_BronzeShield_Helmet || t == T::Skeleton_Spear_BronzeShield_Helmet);
    // Handing the skeleton back in each round is what forces the next spawn to reuse it.
    MyPoolManager::Despawn(s);
  }
  EXPECT_GT(drawn.size(), 2u) << "the variant is drawn again for each spawn";
}

// The spider and the walking skeleton stop where they are at game over, also
// when the game ends while one of their waits is running.
TEST_F(SpiderTest, GameOverStopsTheSpiderAndTheWalkingSkeletonWhereTheyAre) {
  for (bool spider : {true, false}) {
    SCOPED_TRACE(spider ? "spider" : "walking skeleton");
    GameObject* s = spider ? MakeSpider() : SpawnWalkingSkeleton(Vector3::zero(), Quaternion::identity());
    // MakeSpider sets the speed to 0, so the spider needs one again before it can be seen to stop.
    if (spider) s->GetComponent<NavMeshAgent>()->speed = 3;
    Place(s, {0, 0, 0});
    PlayerAt(s, {0, 0, 20});
    ui->OnEnemyStartMove.Raise();
    s->GetComponent<Tovo_DamageHandler>()->Damage(1);  // sets it on the player
    tw.StepSeconds(1.5f);
    const Vector3 earlier = s->transform()->position();
    for (int i = 0; i < 7; ++i) tw.StepFrames(1);  // inside a wait
    const Vector3 before = s->transform()->position();
    // An enemy that was already standing still would pass the stop checks below without proving
    // anything.
    ASSERT_GT(Vector3::Distance(before, earlier), 0.1f) << "on its way";
    Tovo_GameUI::OnGameOver.Raise();
    tw.StepSeconds(1);
    const Vector3 stopped = s->transform()->position();
    EXPECT_LT(Vector3::Distance(stopped, before), 1.0f) << "no more than its slowing down";
    tw.StepSeconds(2);
    EXPECT_LT(Vector3::Distance(s->transform()->position(), stopped), 0.05f);
    bb::Destroy(s);
    tw.StepFrames(1);
  }
}

// Once the level's count is 0 (the pass panel is up) nothing hurts the player,
// so the pass panel never leads to a dead player.
TEST_F(SpiderTest, NothingHurtsThePlayerOnceTheLevelIsPassed) {
  auto* pdh = player->AddComponent<PlayerDamageHandler>();
  player->AddComponent<CapsuleCollider>(0.4f, 1.8f, 1, Vector3(0, 0.9f, 0));
  for (bool spider : {true, false}) {
    SCOPED_TRACE(spider ? "spider" : "walking skeleton");
    GameObject* s = spider ? MakeSpider() : SpawnWalkingSkeleton(Vector3::zero(), Quaternion::identity());
    if (!spider) s->GetComponent<Enemy>()->walkSpeed = s->GetComponent<Enemy>()->runSpeed = 0;
    Place(s, {0, 0, 0});
    PlayerAt(s, {0, 0, 2});
    ui->OnEnemyStartMove.Raise();
    s->GetComponent<Tovo_DamageHandler>()->Damage(1);
    // Set after the enemy has been woken but before time runs, so it stands 2 m from the player
    // for 10 s with a reason to strike.
    ui->isLevelPassed = true;
    tw.StepSeconds(10);
    EXPECT_FLOAT_EQ(pdh->currentHealth, 100);
    // The next level: it goes back to work.
    ui->isLevelPassed = false;
    // The same enemy hurts the player within 5 s once the flag is down, which shows that the flag
    // held it back and not its distance or state.
    EXPECT_TRUE(tw.StepUntil([&] { return pdh->currentHealth < 100; }, 5));
    // Full health again for the second kind, whose first check expects exactly 100.
    pdh->currentHealth = 100;
    bb::Destroy(s);
    tw.StepFrames(1);
  }
}

TEST_F(SpiderTest, EnemiesPutAwayInHomeLeaveTheLevelEvents) {
  // Both kinds joined the level's events; they are put away only after the
  // way home, where their set-up and clean-up otherwise do nothing.
  GameObject* spider = MakeSpider();
  GameObject* skeleton = SpawnWalkingSkeleton(Vector3::zero(), Quaternion::identity());
  // Both enemies have to survive the scene load, since the test disables them only after Home is
  // the current scene.
  DontDestroyOnLoad(spider);
  DontDestroyOnLoad(skeleton);
  SceneManager::Register("Home", [] {});
  ASSERT_TRUE(tw.LoadScene("Home"));
  spider->SetActive(false);
  skeleton->SetActive(false);
  // Raised after both are disabled: a handler still joined to the event would set isGameOver on
  // its enemy.
  Tovo_GameUI::OnGameOver.Raise();
  EXPECT_FALSE(Ai(spider)->isGameOver);
  EXPECT_FALSE(skeleton->GetComponent<Enemy>()->isGameOver);
}

}  // namespace
}  // namespace enemy_test
