/*
 * Checks Tovo_PoolManager, which keeps switched-off copies under their template's name. Preloading
 * and AddToPool add copies, Spawn hands one out or makes it, and Despawn puts it back. Spawn and
 * Despawn are static, so the manager has to exist before they are called.
 */
#include "pool_fixture.h"

using namespace bb;

TEST_F(PoolTest, TovoPreloadSkipsInvalidRecordsAndGoesOn) {
  Tovo_PoolManager* pm = MakeTovoPool();
  // The two invalid records stand before a valid one, so the shell count shows that the loop went
  // on past them.
  pm->PreloadTemplates = {{bullet, 3}, {crate, 0}, {nullptr, 4}, {shell, 2}};
  tw.StepFrames(1);
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 3u);
  EXPECT_EQ(pm->AvailableCount("crateNullTemplate"), 0u);
  EXPECT_EQ(pm->AvailableCount("shell"), 2u);
}

TEST_F(PoolTest, TovoAddToPoolTopsUpAnExistingPool) {
  Tovo_PoolManager* pm = MakeTovoPool();
  pm->AddToPool(bullet, {}, Quaternion::identity(), 2);
  pm->AddToPool(bullet, {}, Quaternion::identity(), 3);
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 5u);
}

TEST_F(PoolTest, TovoSpawnPoolsANewCopyThenHandsItOut) {
  Tovo_PoolManager* pm = MakeTovoPool();
  Transform* parent = tw.Make("holder")->transform();
  GameObject* a = Tovo_PoolManager::Spawn(shell, {1, 0, 0}, Quaternion::identity(), parent);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "shell");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), parent);
  EXPECT_EQ(pm->AvailableCount("shell"), 0u);

  Tovo_PoolManager::Despawn(a);
  // If this put the object in twice, two later spawns would share it.
  Tovo_PoolManager::Despawn(a);
  EXPECT_EQ(pm->AvailableCount("shell"), 1u) << "a second despawn changes nothing";
  EXPECT_EQ(Tovo_PoolManager::Spawn(shell, {}, Quaternion::identity(), nullptr), a);
}

TEST_F(PoolTest, TovoDespawnOfAnUnknownNameDestroysIt) {
  MakeTovoPool();
  // Copies are matched to a pool by name, and no pool has this one.
  Ref<GameObject> stray = tw.Make("stray");
  Tovo_PoolManager::Despawn(stray.get());
  tw.StepFrames(1);
  EXPECT_FALSE(stray);
}

TEST_F(PoolTest, TovoDelayedDespawn) {
  Tovo_PoolManager* pm = MakeTovoPool();
  GameObject* a = Tovo_PoolManager::Spawn(bullet, {}, Quaternion::identity(), nullptr);
  Tovo_PoolManager::Despawn(a, 0.5f);
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(a->activeSelf());
  tw.StepSeconds(0.3f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pm->AvailableCount("playerBullet"), 1u);
}
