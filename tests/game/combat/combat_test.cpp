// Crates, the ammunition crate, point picks, the organisers, the enemy
// manager's listing and the respawner.
#include <gtest/gtest.h>

#include "game/combat/crate_damage_handle.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/new_crate_get_bullet.h"
#include "game/combat/point_pick.h"
#include "game/combat/tovo_cover.h"
#include "game/combat/tovo_crate_control.h"
#include "game/combat/tovo_respawner.h"
#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "game/util/my_pool_manager.h"
#include "platform/fps/damage_handler.h"
#include "support/test_world.h"

using namespace bb;

namespace {
// Sits on a crate and counts the messages sent to it when it is hit and when it breaks; each
// comparison adds 0 or 1.
struct MessageCount : Component {
  int damageMessages = 0, dieMessages = 0;
  void OnMessage(std::string_view m, const MessageArg&) override {
    damageMessages += m == "DoDamageMessage";
    dieMessages += m == "DoDieMessage";
  }
};
struct PiecesProbe : Component {};

// Gives every test a pool manager, a tagged player with an inventory, and crates that come out of
// the pool. Templates are registered under fixed names and looked up first, since they remain
// after the fixture is gone.
class CombatTest : public ::testing::Test {
 public:
  void SetUp() override {
    pieces = Templates::Find("testPieces");
    if (!pieces) pieces = Templates::Register("testPieces", [](GameObject& g) { g.AddComponent<PiecesProbe>(); });
    tw.Make("MyPoolManager")->AddComponent<MyPoolManager>();
    player = tw.Make("Player");
    player->tag = "Player";
    inventory = player->AddComponent<Tovo_PlayerInventory>();
    // This flag is static and breaking an ammunition crate clears it, so it is set again before
    // each test.
    GameData::shouldGet3XBullet = true;
  }
  // A crate as the level places it: from its template, through the pool.
  GameObject* Crate(bool ammo) {
    const char* name = ammo ? "testAmmoCrate" : "testCrate";
    const Template* t = Templates::Find(name);
    if (!t)
      // The template outlives this fixture (the registry is process-wide): it captures the pieces'
      // template, never the fixture.
      t = Templates::Register(name, [pieces = pieces, ammo](GameObject& g) {
        g.AddComponent<MessageCount>();
        // The null entry checks that breaking a crate passes over an empty slot and still spawns
        // the pieces.
        g.AddComponent<CrateDamageHandle>()->deathSpawnObjects = {pieces, nullptr};
        if (ammo) {
          auto* mark = GameObject::Create("BulletSprite", g.transform());
          g.AddComponent<NewCrateGetBullet>()->BulletSprite = mark;
        }
      });
    return MyPoolManager::Spawn(t, {3, 0, 4});
  }
  TestWorld tw;
  const Template* pieces = nullptr;
  GameObject* player = nullptr;
  Tovo_PlayerInventory* inventory = nullptr;
};
}  // namespace

TEST_F(CombatTest, CrateHitForTwentyBreaksAfterFiveToSevenHits) {
  // Each seed gives another run of damage rolls against 100 health. Breaking on the fifth hit at
  // the earliest means four hits never add up to 100, and a crate that needs seven took less than
  // 100 from its first six, under 16.7 each on average.
  for (int seed = 1; seed <= 20; ++seed) {
    Random::InitState(static_cast<uint64_t>(seed));
    GameObject* crate = Crate(false);
    auto* counts = crate->GetComponent<MessageCount>();
    counts->damageMessages = counts->dieMessages = 0;  // the pool hands the same crate out again
    int hits = 0;
    // Breaking deactivates the crate and ends the loop; the limit of 20 stops the test from
    // hanging if it never breaks.
    while (crate->activeSelf() && hits < 20) {
      crate->SendMessage("Damage", 20);
      ++hits;
    }
    EXPECT_GE(hits, 5);
    EXPECT_LE(hits, 7);
    // The breaking hit sends DoDieMessage in place of DoDamageMessage, so a crate broken by its
    // sixth hit counts five of one and one of the other.
    EXPECT_EQ(counts->damageMessages, hits - 1);
    EXPECT_EQ(counts->dieMessages, 1);
    EXPECT_EQ(crate->GetComponent<CrateDamageHandle>()->currentHealth, 0);
    MyPoolManager::Despawn(crate);  // a second return changes nothing
  }
  EXPECT_EQ(FindObjectsOfType<PiecesProbe>().size(), 20u);  // one broken crate per break
}

TEST_F(CombatTest, CrateComesBackFromThePoolAtFullHealthAndIgnoresHitsWhileDisabled) {
  GameObject* crate = Crate(false);
  auto* h = crate->GetComponent<CrateDamageHandle>();
  // One hit of 50 must leave the crate damaged but whole, or the later checks would not be about a
  // worn crate returning to the pool.
  h->Damage(50);
  EXPECT_LT(h->currentHealth, 100);
  h->SetEnabled(false);
  int before = h->currentHealth;
  h->Damage(50);
  EXPECT_EQ(h->currentHealth, before);
  h->SetEnabled(true);
  MyPoolManager::Despawn(crate);
  GameObject* again = Crate(false);
  // Getting the same object back proves that its health was restored on reuse, and that this is
  // not simply a new crate.
  EXPECT_EQ(again, crate);
  EXPECT_EQ(again->GetComponent<CrateDamageHandle>()->currentHealth, 100);
}

TEST_F(CombatTest, AmmunitionCrateBrokenByItsFirstHitGrantsAmmunition) {
  GameObject* crate = Crate(true);
  auto* bullet = crate->GetComponent<NewCrateGetBullet>();
  EXPECT_FALSE(bullet->BulletSprite->activeSelf());
  // 200 breaks the crate at once, so the grant cannot depend on an earlier hit having shown the
  // mark.
  crate->SendMessage("Damage", 200);
  EXPECT_EQ(inventory->randomGetBulletCalls, 1);
  EXPECT_TRUE(tw.Logged("random get bullet"));
  EXPECT_FALSE(GameData::shouldGet3XBullet);
  EXPECT_FALSE(crate->activeSelf());
}

TEST_F(CombatTest, AmmunitionMarkShowsOnAHitAndAnEmptyCrateGrantsNothing) {
  GameObject* ammo = Crate(true);
  // 10 is too little to break a full crate, so the mark appears in answer to the damage alone.
  ammo->SendMessage("Damage", 10);
  EXPECT_TRUE(ammo->GetComponent<NewCrateGetBullet>()->BulletSprite->activeSelf());
  GameObject* empty = Crate(false);
  empty->AddComponent<NewCrateGetBullet>();  // no mark: grants nothing
  empty->SendMessage("Damage", 200);
  EXPECT_EQ(inventory->randomGetBulletCalls, 0);
}

TEST_F(CombatTest, PointPicksNeverChooseTheRootOrAnInactivePoint) {
  GameObject* root = tw.Make("CoverNodeRoot");
  root->tag = "CoverNodeRoot";
  // With no points below it the pick gives null and does not fall back on the root.
  EXPECT_EQ(PickPointBelow(root->transform()), nullptr);
  GameObject* a = tw.Make("a", root->transform());
  tw.Make("deep", a->transform());
  GameObject* off = tw.Make("off", root->transform());
  off->SetActive(false);
  std::set<Transform*> seen;
  for (int i = 0; i < 200; ++i) seen.insert(PickPointBelowTagged("CoverNodeRoot"));
  // The two are "a" and "deep", so points nested further down count as well. 200 draws make it
  // practically certain that both turn up.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen.count(root->transform()));
  EXPECT_FALSE(seen.count(off->transform()));
}

TEST_F(CombatTest, CoverControlNamesItsNodesAndNodesKnowTheirSight) {
  GameObject* root;
  {
    // Objects stay asleep until the scope closes, so the control wakes with its three nodes
    // already in place.
    BuildScope scope;
    root = GameObject::Create("CoverNodeRoot");
    for (int i = 0; i < 3; ++i) {
      auto* n = GameObject::Create("point", root->transform());
      n->transform()->SetPosition({static_cast<float>(i), 0.5f, 0});
      n->AddComponent<Tovo_CoverNode>();
    }
    root->AddComponent<Tovo_CoverControl>();
  }
  tw.StepFrames(1);
  auto* control = root->GetComponent<Tovo_CoverControl>();
  ASSERT_EQ(control->GetCoverNodesLength(), 3);
  EXPECT_EQ(control->validNodeCount, 3);
  EXPECT_EQ(control->myTovo_CoverNodes[2]->gameObject()->name, "CoverNode 2");
  EXPECT_EQ(Tovo_CoverControl::Instance.get(), control);
  // The node stands at a height of 0.5 and its sight position lies one unit above that.
  EXPECT_FLOAT_EQ(control->myTovo_CoverNodes[1]->myWeaponSightPosition.y, 1.5f);
}

TEST_F(CombatTest, CrateControlNamesNodesAndMarksThemAllCountingChanges) {
  std::vector<NewCrateNode*> nodes;
  GameObject* organiser;
  {
    BuildScope scope;
    for (int i = 0; i < 4; ++i) {
      auto* n = GameObject::Create("node");
      // The nodes are not children of the organiser, and this tag is what ties them to it.
      n->tag = "CrateRespawnPoint";
      nodes.push_back(n->AddComponent<NewCrateNode>());
    }
    organiser = GameObject::Create("CrateNodeRoot");
    organiser->AddComponent<Tovo_CrateControl>();
  }
  auto* control = organiser->GetComponent<Tovo_CrateControl>();
  EXPECT_EQ(control->GetCrateNodesLength(), 4);
  EXPECT_EQ(nodes[3]->gameObject()->name, "3");
  // Set on the node itself, so the control's count does not move: it stays at 4, and marking the
  // other three brings it to 4 - 3 = 1.
  nodes[0]->SetOccupied(true);
  control->SetAllNodesOccupied(true);
  EXPECT_EQ(control->validNodeCount, 1);  // only the three that changed count
  control->SetAllNodesOccupied(false);
  // All four nodes change this time, which adds four to the count: 1 + 4 = 5.
  EXPECT_EQ(control->validNodeCount, 5);
}

TEST_F(CombatTest, EnemyManagerPreloadsAndListsOnlyWithTwoOrMorePoints) {
  for (int points : {1, 3}) {
    // The captured log is emptied so that the lines counted below belong to this round alone.
    Debug::ClearCaptured();
    EnemyManager* manager;
    {
      BuildScope scope;
      for (int i = 0; i < points; ++i) GameObject::Create("EnemyRespawnPoint")->tag = "EnemyRespawnPoint";
      manager = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
      // The first entry asks for two copies, kept inactive under the template's name; the second
      // has no template and must be passed over.
      manager->m_PoolManager = {{pieces, 2}, {nullptr, 3}};
    }
    tw.StepFrames(1);
    EXPECT_EQ(EnemyManager::Instance(), manager);
    EXPECT_EQ(manager->m_AvailableObjects["testPieces"].size(), 2u);
    EXPECT_FALSE(manager->m_AvailableObjects["testPieces"][0]->activeSelf());
    int lines = 0;
    // rfind with position 0 can match only at the start of the text, so this counts lines that
    // begin with either prefix. With three points the manager writes three such lines for each of
    // its EnemyCount enemies, and with one point none.
    for (auto& l : Debug::Captured()) lines += l.text.rfind("idx:", 0) == 0 || l.text.rfind("enemyRTr:", 0) == 0;
    EXPECT_EQ(lines, points < 2 ? 0 : 3 * manager->EnemyCount) << points;
    // The next round has to see only its own points and its own manager, so both are destroyed at
    // once.
    for (auto* go : GameObject::FindGameObjectsWithTag("EnemyRespawnPoint")) DestroyImmediate(go);
    DestroyImmediate(manager->gameObject());
  }
}

TEST_F(CombatTest, RespawnerReactivatesAfterItsDelayWithFullHealth) {
  GameObject* target = tw.Make("target");
  auto* h = target->AddComponent<DamageHandler>();
  auto* r = target->AddComponent<Tovo_Respawner>();
  // Equal bounds fix the random delay at exactly 1 s: the target is still hidden at 0.5 s and back
  // by 1.1 s.
  r->MinRespawnTime = r->MaxRespawnTime = 1;
  tw.StepFrames(1);
  h->Damage(200);
  EXPECT_FALSE(target->activeSelf());
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(target->activeSelf());
  tw.StepSeconds(0.6f);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FLOAT_EQ(h->currentHealth, h->maxHealth);

  // Changed while the target is alive, so it governs the next death; the 2 s step then runs well
  // past the old delay.
  r->respawnMode = Tovo_Respawner::RespawnMode::DontRespawn;
  h->Damage(200);
  tw.StepSeconds(2);
  EXPECT_FALSE(target->activeSelf());
}
