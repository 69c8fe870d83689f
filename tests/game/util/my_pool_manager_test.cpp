/*
 * Checks how objects circulate through MyPoolManager: Spawn hands out a waiting copy or makes a
 * new one, and Despawn puts it back into the pool that bears the object's name. Most cases use the
 * fixture's templates and world, create a manager first and compare the pool's available count
 * with the objects they hold. Delays run on game time, so tests must step the world, and a zero
 * Time::timeScale holds them. The file also covers DelayToInvoke, which waits on the same clock.
 */
#include "game/util/delay_to_invoke.h"
#include "pool_fixture.h"

using namespace bb;

TEST_F(PoolTest, SpawnOfANewTemplateIsPooledOnDespawnAndHandedOutAgain) {
  MyPoolManager* pm = MakeMyPool();
  GameObject* a = MyPoolManager::Spawn(bullet, {1, 2, 3});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "playerBullet");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
  EXPECT_TRUE(pm->HasPool("playerBullet"));
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 0u) << "a handed-out object is in no list";

  MyPoolManager::Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  // A waiting object hangs under the manager. Spawning it again without a parent has to detach it,
  // as checked further down.
  EXPECT_EQ(a->transform()->parent(), pm->transform());
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 1u);

  GameObject* b = MyPoolManager::Spawn(bullet, {4, 5, 6}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->transform()->parent(), nullptr);
  // The probe notes its position when it is enabled. Seeing the new place and not the old one
  // proves that Spawn moves the object before activating it.
  EXPECT_EQ(b->GetComponent<EnableProbe>()->enabledAt, Vector3(4, 5, 6)) << "placed before it is enabled";
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 0u);
}

// The list is first in, first out: a goes back before b, so a is handed out before b.
TEST_F(PoolTest, DespawnedObjectsComeBackOldestFirst) {
  MakeMyPool();
  GameObject* a = MyPoolManager::Spawn(bullet);
  GameObject* b = MyPoolManager::Spawn(bullet);
  ASSERT_NE(a, b);
  MyPoolManager::Despawn(a);
  MyPoolManager::Despawn(b);
  EXPECT_EQ(MyPoolManager::Spawn(bullet), a);
  EXPECT_EQ(MyPoolManager::Spawn(bullet), b);
}

TEST_F(PoolTest, SecondDespawnOfAWaitingObjectLeavesThePoolUnchanged) {
  // A crate broken during a level returns itself; the next level's recycling returns it again.
  MyPoolManager* pm = MakeMyPool();
  // With the pool as its parent, this crate sits under the same transform in use and waiting, so
  // its parent cannot tell the two states apart.
  GameObject* c = MyPoolManager::Spawn(crate, {0, 0, 0}, Quaternion::identity(), pm->transform());
  GameObject* other = MyPoolManager::Spawn(crate);
  MyPoolManager::Despawn(c);
  MyPoolManager::Despawn(c);
  // A delay of zero takes the immediate path, which must ignore a waiting object as well.
  MyPoolManager::Despawn(c, 0.0f);
  EXPECT_EQ(pm->AvailableCount("crateNullTemplate"), 1u);
  MyPoolManager::Despawn(other);
  EXPECT_EQ(MyPoolManager::Spawn(crate), c);
  EXPECT_EQ(MyPoolManager::Spawn(crate), other);
  // Both waiting crates are out by now, so this must be a new copy. Had the repeated returns been
  // listed, c would come up again here.
  EXPECT_NE(MyPoolManager::Spawn(crate), c) << "no object is handed to two owners";
}

TEST_F(PoolTest, PreloadWalkEndsAtTheFirstInvalidRecord) {
  MyPoolManager* pm = MakeMyPool();
  // A record holds the template, the count and the delay. The crate's count of 0 makes it invalid
  // and ends the walk, so the shell is never reached although its own record is valid.
  pm->PreloadTemplatesList = {{bullet, 3, 0}, {crate, 0, 0}, {shell, 2, 0}};
  // The list is set after the manager is created but before this frame, which is when the walk
  // takes place.
  tw.StepFrames(1);
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 3u);
  EXPECT_FALSE(pm->HasPool("crateNullTemplate"));
  EXPECT_FALSE(pm->HasPool("shell"));
  for (Transform* t : pm->transform()->children()) {
    EXPECT_EQ(t->gameObject()->name, "playerBullet") << "copies carry the template's name";
    EXPECT_FALSE(t->gameObject()->activeSelf());
  }
}

TEST_F(PoolTest, PreloadRecordWithADelayFillsAfterThatMuchGameTime) {
  MyPoolManager* pm = MakeMyPool();
  // The delayed bullet record does not hold up the walk: the shell after it is filled in the first
  // frame.
  pm->PreloadTemplatesList = {{bullet, 2, 2}, {shell, 1, 0}};
  tw.StepFrames(1);
  EXPECT_EQ(pm->AvailableCount("shell"), 1u);
  EXPECT_FALSE(pm->HasPool("playerBullet"));
  tw.StepSeconds(1.5f);
  EXPECT_FALSE(pm->HasPool("playerBullet"));
  // 1.5 + 0.6 = 2.1 s of game time, just past the delay of 2.
  tw.StepSeconds(0.6f);
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 2u);
}

TEST_F(PoolTest, CreatePoolObjOnAnExistingPoolAddsNothing) {
  MyPoolManager* pm = MakeMyPool();
  pm->playerBullet_AK47 = {bullet, 4, 0};
  MyPoolManager::CreatePoolObj(pm->playerBullet_AK47);
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 4u);
  // The pool is matched by the template, so asking for 10 neither tops up nor replaces the 4
  // copies already there.
  MyPoolManager::CreatePoolObj(MyPoolManager::MyPreloadTemplate{bullet, 10, 0});
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 4u);

  MyPoolManager::Spawn(shell);  // a spawn creates the (empty) pool
  MyPoolManager::CreatePoolObj(MyPoolManager::MyPreloadTemplate{shell, 5, 0});
  EXPECT_EQ(pm->AvailableCount("shell"), 0u);

  // A null record and a record without a template are both passed over, with no pool created.
  MyPoolManager::CreatePoolObj(nullptr);
  MyPoolManager::CreatePoolObj(MyPoolManager::MyPreloadTemplate{nullptr, 5, 0});
  MyPoolManager::CreatePoolObj(MyPoolManager::MyPreloadTemplate{crate, 2, 1});
  EXPECT_FALSE(pm->HasPool("crateNullTemplate")) << "a delayed record waits";
  tw.StepSeconds(1.1f);
  EXPECT_EQ(pm->AvailableCount("crateNullTemplate"), 2u);
}

TEST_F(PoolTest, DespawnOfANameWithNoPoolDestroysIt) {
  MakeMyPool();
  // Ref turns false once its object is destroyed, which a raw pointer could not show. The frame
  // stepped below lets the destruction take effect.
  Ref<GameObject> stray = tw.Make("stray");
  MyPoolManager::Despawn(stray.get());
  tw.StepFrames(1);
  EXPECT_FALSE(stray);
}

TEST_F(PoolTest, WithoutAPoolManagerSpawnGivesNothingAndDespawnDestroys) {
  // This case never calls MakeMyPool, so there is no manager to serve the calls.
  EXPECT_EQ(MyPoolManager::Spawn(bullet), nullptr);
  Ref<GameObject> a = tw.Make("playerBullet");
  MyPoolManager::Despawn(a.get(), 0.5f);  // the delayed form does nothing
  tw.StepSeconds(1);
  ASSERT_TRUE(a);
  MyPoolManager::Despawn(a.get());
  tw.StepFrames(1);
  EXPECT_FALSE(a);
}

TEST_F(PoolTest, DelayedDespawnWaitsGameTimeAndNotAboveZeroIsImmediate) {
  MyPoolManager* pm = MakeMyPool();
  GameObject* a = MyPoolManager::Spawn(bullet);
  GameObject* b = MyPoolManager::Spawn(bullet);
  MyPoolManager::Despawn(a, -1.0f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 1u);

  MyPoolManager::Despawn(b, 1.0f);
  tw.StepSeconds(0.5f);
  EXPECT_TRUE(b->activeSelf());
  // The delay has half a second left at this point. Two seconds of stepping at scale 0 must use up
  // none of it, and the 0.6 s after resuming then finishes it.
  Time::timeScale = 0;
  tw.StepSeconds(2);
  EXPECT_TRUE(b->activeSelf()) << "frozen while the game is paused";
  Time::timeScale = 1;
  tw.StepSeconds(0.6f);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 2u);
}

TEST_F(PoolTest, DestroyedObjectsInAListAreDropped) {
  MyPoolManager* pm = MakeMyPool();
  GameObject* a = MyPoolManager::Spawn(bullet);
  MyPoolManager::Despawn(a);
  // No frame passes before the next Spawn, so an object that has only been marked for destruction
  // must already be skipped and taken off the list.
  Destroy(a);
  GameObject* b = MyPoolManager::Spawn(bullet);
  EXPECT_NE(b, a);
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 0u);
}

TEST_F(PoolTest, FirstManagerSurvivesSceneLoadsAndLaterCopiesDestroyThemselves) {
  // Both scenes create a manager, so loading the second one meets the survivor of the first.
  SceneManager::Register("PoolSceneA", [] { GameObject::Create("pool")->AddComponent<MyPoolManager>(); });
  SceneManager::Register("PoolSceneB", [] {
    GameObject::Create("pool")->AddComponent<MyPoolManager>();
    GameObject::Create("floor");
  });
  ASSERT_TRUE(tw.LoadScene("PoolSceneA"));
  Ref<MyPoolManager> first = MyPoolManager::Instance();
  ASSERT_TRUE(first);
  // Three objects in different places: one in use under the pool, one in use without a parent, and
  // one waiting in its list. Only the second belongs to the scene that is unloaded.
  Ref<GameObject> kept = MyPoolManager::Spawn(crate, {}, Quaternion::identity(), first->transform());
  Ref<GameObject> loose = MyPoolManager::Spawn(crate);
  Ref<GameObject> waiting = MyPoolManager::Spawn(bullet);
  MyPoolManager::Despawn(waiting.get());

  ASSERT_TRUE(tw.LoadScene("PoolSceneB"));
  // Gives the second scene's manager a frame to be gone before the managers are counted.
  tw.StepFrames(1);
  EXPECT_EQ(MyPoolManager::Instance(), first.get());
  EXPECT_EQ(FindObjectsOfType<MyPoolManager>(true).size(), 1u);
  EXPECT_TRUE(kept) << "children of the pool survive";
  EXPECT_TRUE(waiting);
  EXPECT_FALSE(loose) << "an object handed out without a parent lives in its scene";
  EXPECT_TRUE(first->HasPool("crateNullTemplate"));
}

namespace {
// Has no behaviour of its own; it is only there to run the coroutine.
struct Runner : Component {};
}  // namespace

TEST(DelayToInvokeTest, FiresOnlyAfterGameTimeHasAdvancedByTheDelay) {
  TestWorld tw;
  auto* r = tw.Make("runner")->AddComponent<Runner>();
  int calls = 0;
  Time::timeScale = 0;
  r->StartCoroutine(DelayToInvoke::DelayToInvokeDo([&calls] { ++calls; }, 0.5f));
  tw.StepSeconds(3);
  EXPECT_EQ(calls, 0);
  Time::timeScale = 1;
  // 0.4 s is still short of the 0.5 s delay, and the next 0.2 s passes it. The 3 s stepped while
  // paused count for nothing.
  tw.StepSeconds(0.4f);
  EXPECT_EQ(calls, 0);
  tw.StepSeconds(0.2f);
  EXPECT_EQ(calls, 1);
  r->StartCoroutine(DelayToInvoke::DelayToInvokeDo(nullptr, 0.1f));  // no action: nothing to call
  tw.StepSeconds(0.2f);
  EXPECT_EQ(calls, 1);
}

namespace {
// Hands its object back after a while as soon as it is enabled, as an impact effect does.
struct TimedGiveBack : Component {
  std::string nameAtEnable;
  void OnEnable() override {
    // The name decides which pool takes the object back, so it has to be set before the copy is
    // enabled. Recording it here lets the test check that order.
    nameAtEnable = gameObject()->name;
    MyPoolManager::Despawn(gameObject(), 0.5f);
  }
};
}  // namespace

TEST_F(PoolTest, ACopyThatGivesItselfBackWhenEnabledIsReusedNotDestroyed) {
  MyPoolManager* pm = MakeMyPool();
  const Template* effect = Templates::Find("timedGiveBack");
  // Looked up first, so the template is registered only when no earlier run has done so.
  if (!effect) effect = Templates::Register("timedGiveBack", [](GameObject& g) { g.AddComponent<TimedGiveBack>(); });
  GameObject* first = MyPoolManager::Spawn(effect, {1, 0, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<TimedGiveBack>()->nameAtEnable, "timedGiveBack");
  tw.StepSeconds(0.6f);
  ASSERT_TRUE(static_cast<bool>(Ref<GameObject>(first)));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pm->AvailableCount("timedGiveBack"), 1u);
  EXPECT_EQ(MyPoolManager::Spawn(effect, {2, 0, 0}), first);
}

// The pool last asked for is remembered; a run of another kind, a copy
// renamed into another pool and a name with no pool must still each find
// their own.
TEST_F(PoolTest, EachDespawnGoesToThePoolOfItsNameWhateverWasAskedForBefore) {
  MyPoolManager* pm = MakeMyPool();
  GameObject* b1 = MyPoolManager::Spawn(bullet);
  GameObject* b2 = MyPoolManager::Spawn(bullet);
  GameObject* s1 = MyPoolManager::Spawn(shell);
  GameObject* c1 = MyPoolManager::Spawn(crate);
  Ref<GameObject> stray(MyPoolManager::Spawn(crate));
  // Renaming cuts the object off from the crates' pool, since a despawn goes by the current name.
  stray->name = "noSuchPool";
  struct Step {
    GameObject* obj;
    size_t bullets, shells, crates;
  };
  const Step steps[] = {
      {b1, 1, 0, 0},  // the last pool asked for was the crates'
      {s1, 1, 1, 0},
      {b2, 2, 1, 0},
      {c1, 2, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.obj->name);
    MyPoolManager::Despawn(s.obj);
    EXPECT_EQ(pm->AvailableCount("playerBullet"), s.bullets);
    EXPECT_EQ(pm->AvailableCount("shell"), s.shells);
    EXPECT_EQ(pm->AvailableCount("crateNullTemplate"), s.crates);
  }
  MyPoolManager::Despawn(stray.get());
  tw.StepFrames(1);
  EXPECT_FALSE(stray) << "a name with no pool is destroyed";

  // The bullets wait as b1, b2 and the shells as s1. Moving b1 over leaves b2 alone with the
  // bullets and makes the shells s1, b1, the order in which the last three spawns return them.
  GameObject* renamed = MyPoolManager::Spawn(bullet);
  EXPECT_EQ(renamed, b1);
  renamed->name = "shell";  // now belongs with the shells
  MyPoolManager::Despawn(renamed);
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 1u);
  EXPECT_EQ(pm->AvailableCount("shell"), 2u);
  EXPECT_EQ(MyPoolManager::Spawn(bullet), b2);
  EXPECT_EQ(MyPoolManager::Spawn(shell), s1);
  EXPECT_EQ(MyPoolManager::Spawn(shell), b1);
}
