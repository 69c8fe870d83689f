/*
 * Exercises Tovo_DamageHandler on bare targets: how much health a hit takes, which messages reach
 * the object, and what becomes of it after death. Target sets the destroy and respawn modes before
 * any damage lands, and the MessageLog beside the handler counts messages. The timed tests give
 * each minimum and maximum delay the same value, so stepping the world lands clearly before or
 * after the event.
 */
#include "damage_fixture.h"
#include "game/combat/tovo_damage_handler.h"

using namespace bb;
using namespace damage_test;

namespace {
class DamageHandlerTest : public CombatFixture {
 protected:
  // Health is left at the handler's default, which the tests below take to be 100.
  Tovo_DamageHandler* Target(Tovo_DamageHandler::DestroyMode d, Tovo_DamageHandler::RespawnMode r) {
    auto* go = tw.Make("target");
    go->AddComponent<MessageLog>();
    auto* h = go->AddComponent<Tovo_DamageHandler>();
    h->myDestroyMode = d;
    h->myRespawnMode = r;
    return h;
  }
};
using DM = Tovo_DamageHandler::DestroyMode;
using RM = Tovo_DamageHandler::RespawnMode;

// Damage(5) takes 0 to 9, a spread of -5 to +4. The same spread on 20 gives 15 to 24: four hits
// reach at most 96, and seven take at least 105.
TEST_F(DamageHandlerTest, BulletOfTwentyKillsAHundredInFiveToSevenHits) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    auto* h = Target(DM::DestroyWhenGameOver, RM::DontRespawn);
    int hits = 0;
    // The cap ends the loop even if health never reaches zero.
    while (h->currentHealth > 0 && hits < 20) {
      h->gameObject()->SendMessage("Damage", 20);
      ++hits;
    }
    EXPECT_GE(hits, 5) << "seed " << seed;
    EXPECT_LE(hits, 7) << "seed " << seed;
    EXPECT_EQ(h->currentHealth, 0);
  }
}

TEST_F(DamageHandlerTest, MeleeOfFiveTakesZeroToNine) {
  auto* h = Target(DM::DestroyWhenGameOver, RM::DontRespawn);
  // At 9 a hit, 400 hits take at most 3600, so the target cannot die midway and distort the
  // differences.
  h->maxHealth = h->currentHealth = 100000;
  bool sawZero = false;
  for (int i = 0; i < 400; ++i) {
    int before = h->currentHealth;
    h->Damage(5);
    int taken = before - h->currentHealth;
    ASSERT_GE(taken, 0);
    ASSERT_LE(taken, 9);
    sawZero |= taken == 0;
  }
  EXPECT_TRUE(sawZero);
}

// The flag is shared through MyData, so the first hit on one target uses it up for the other as
// well.
TEST_F(DamageHandlerTest, FirstBloodOnceForTheWholeRun) {
  auto* a = Target(DM::DestroyWhenGameOver, RM::DontRespawn);
  auto* b = Target(DM::DestroyWhenGameOver, RM::DontRespawn);
  a->Damage(10);
  a->Damage(10);
  b->Damage(10);
  EXPECT_EQ(a->GetComponent<MessageLog>()->Count("FirstBloodMessage"), 1);
  EXPECT_EQ(b->GetComponent<MessageLog>()->Count("FirstBloodMessage"), 0);
  EXPECT_EQ(a->GetComponent<MessageLog>()->Count("DoDamageMessage"), 2);
}

TEST_F(DamageHandlerTest, HeadShotIsExactAndDeathIsOnce) {
  auto* h = Target(DM::DestroyWhenGameOver, RM::DontRespawn);
  h->HeadShot(40);
  EXPECT_EQ(h->currentHealth, 60);
  // 60 less 70 must stop at 0, and the later Damage must not report a second death.
  h->HeadShot(70);
  h->Damage(20);
  EXPECT_EQ(h->currentHealth, 0);
  EXPECT_EQ(h->GetComponent<MessageLog>()->Count("DoDieMessage"), 1);
  EXPECT_FALSE(MyData::hasFirstBlood);  // head shots do not count for it
}

TEST_F(DamageHandlerTest, DestroyWhenGameOverKeepsTheObject) {
  auto* h = Target(DM::DestroyWhenGameOver, RM::SamePosition);
  h->maxRespawnTime = h->minRespawnTime = 0.5f;
  h->HeadShot(100);
  tw.StepSeconds(2);
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->gameObject()->activeSelf());
  EXPECT_EQ(h->currentHealth, 0);
}

TEST_F(DamageHandlerTest, DestroyNowWithSamePositionComesBackWithFullHealth) {
  auto* h = Target(DM::DestroyNow, RM::SamePosition);
  h->minRespawnTime = h->maxRespawnTime = 1;
  auto* part = tw.Make("part", h->transform());
  auto* col = part->AddComponent<BoxCollider>();
  // Respawning has to switch colliders on child objects back on, not just restore health.
  col->SetEnabled(false);  // as a dead skeleton leaves it
  h->transform()->SetPosition({3, 0, 4});
  h->HeadShot(100);
  EXPECT_FALSE(h->gameObject()->activeSelf());
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(h->gameObject()->activeSelf());
  tw.StepSeconds(0.6f);
  EXPECT_TRUE(h->gameObject()->activeSelf());
  EXPECT_EQ(h->currentHealth, 100);
  EXPECT_TRUE(col->enabled());
  EXPECT_EQ(h->transform()->position(), (Vector3{3, 0, 4}));
}

// A respawn delay shorter than the removal delay must not leave the object away for good.
TEST_F(DamageHandlerTest, RespawnDueBeforeRemovalComesBackAfterIt) {
  auto* h = Target(DM::DelayDestroy, RM::SamePosition);
  h->minDestroyDelay = h->maxDestroyDelay = 1;
  // The respawn falls due at 0.2 s, while the object is only removed at 1 s.
  h->minRespawnTime = h->maxRespawnTime = 0.2f;
  h->HeadShot(100);
  tw.StepSeconds(1.5f);
  EXPECT_TRUE(h->gameObject()->activeSelf());
  EXPECT_EQ(h->currentHealth, 100);
}

TEST_F(DamageHandlerTest, DontRespawnRemovesAndSpawnsTheDeathObjects) {
  const Template* debris = Templates::Register("testDebris", [](GameObject&) {});
  auto* h = Target(DM::DestroyNow, RM::DontRespawn);
  // The null entry must be skipped without stopping the spawn.
  h->deathSpawnObjects = {debris, nullptr};
  h->transform()->SetPosition({1, 2, 3});
  // The Ref turns false once the handler is destroyed, when the raw pointer may no longer be used.
  Ref<Tovo_DamageHandler> alive = h;
  h->HeadShot(100);
  tw.StepFrames(1);
  EXPECT_FALSE(alive);
  GameObject* d = GameObject::Find("testDebris(Clone)");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->transform()->position(), (Vector3{1, 2, 3}));
}

TEST_F(DamageHandlerTest, IgnoredWhileDisabledOrInactive) {
  auto* h = Target(DM::DestroyWhenGameOver, RM::DontRespawn);
  h->SetEnabled(false);
  h->Damage(50);
  EXPECT_EQ(h->currentHealth, 100);
  // Enabled again so that the second half tests inactivity alone.
  h->SetEnabled(true);
  h->gameObject()->SetActive(false);
  h->Damage(50);
  EXPECT_EQ(h->currentHealth, 100);
}
}  // namespace
