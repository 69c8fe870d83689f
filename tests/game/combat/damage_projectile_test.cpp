/*
 * Sends player bullets, a missile and enemy melee hits at box targets and checks damage, messages,
 * impact effects and the return to the pool. A spawned projectile does nothing until it receives
 * OnMessage_CanFire, so Fire spawns from the pool and then sends that message. Impact effects are
 * looked up by event name in SurfaceEffects, where the fixture registers a template that the tests
 * can count. The last two tests need no projectile: they cover the lifetime of a hit effect and
 * the player's low-health warning.
 */
#include "damage_fixture.h"
#include "game/combat/enemy_melee_bullet.h"
#include "game/combat/hit_effect.h"
#include "game/combat/new_damage_transfer.h"
#include "game/combat/new_enemy.h"
#include "game/combat/player_bullet.h"
#include "game/combat/tovo_damage_handler.h"
#include "game/level/tovo_game_ui.h"
#include "game/util/sound_manager.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/surface_effects.h"

using namespace bb;
using namespace damage_test;

namespace {

// Carried by the effect template so that Effects can count live impact effects without relying on
// object names.
struct Marker : Component {};

class ProjectileTest : public CombatFixture {
 protected:
  ProjectileTest() {
    bulletT = Templates::Register("testPlayerBullet", [](GameObject& root) {
      auto* b = root.AddComponent<PlayerBullet>();
      b->ImpactEvent = "TestImpact";
    });
    effectT = Templates::Register("testImpactEffect", [](GameObject& root) { root.AddComponent<Marker>(); });
    // Projectiles carry only an event name. Without these entries the names used by the tests
    // would not lead to effectT, and the effect counts would fail.
    SurfaceEffects::Get().Register("TestImpact", effectT);
    SurfaceEffects::Get().Register("TestEnemyHit", effectT);
  }
  GameObject* Fire(Vector3 from, Vector3 dir) {
    GameObject* b = MyPoolManager::Spawn(bulletT, from, Quaternion::LookRotation(dir));
    b->SendMessage("OnMessage_CanFire");
    return b;
  }
  int Effects() const { return static_cast<int>(FindObjectsOfType<Marker>().size()); }
  const Template* bulletT;
  const Template* effectT;
};

// The wall is 2 cm thick and the first frame's travel runs right through it, so looking only at
// the bullet's end position would miss it. The second box shows that the bullet does not carry on.
TEST_F(ProjectileTest, FastBulletStopsAtAThinWall) {
  auto* wall = Box("wall", {0, 1, 10}, {4, 4, 0.02f});
  auto* hp = wall->AddComponent<Tovo_DamageHandler>();
  auto* beyond = Box("beyond", {0, 1, 30}, {4, 4, 1});
  auto* beyondHp = beyond->AddComponent<Tovo_DamageHandler>();
  GameObject* b = Fire({0, 1, 0}, Vector3::forward());
  tw.StepFrames(3);  // 1000 m/s is more than 15 m a frame
  EXPECT_LT(hp->currentHealth, 100);
  EXPECT_EQ(beyondHp->currentHealth, 100);
  EXPECT_FALSE(b->activeSelf());  // back in the pool
  // The bullet is left at the hit point on the near face: 10 less half of 0.02 is 9.99. It can
  // still be read because the pool deactivates it instead of destroying it.
  EXPECT_NEAR(b->transform()->position().z, 10 - 0.01f, 0.02f);
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(MyPoolManager::Instance()->AvailableCount("testPlayerBullet"), 1u);
}

TEST_F(ProjectileTest, BulletWaitsForLaunchAndExpires) {
  GameObject* b = MyPoolManager::Spawn(bulletT, {0, 1, 0}, Quaternion::identity());
  tw.StepFrames(2);
  EXPECT_EQ(b->transform()->position(), (Vector3{0, 1, 0}));
  b->SendMessage("OnMessage_CanFire");
  // The two steps bracket the lifetime: still flying 2.9 s after launch, gone by 3.1 s.
  tw.StepSeconds(2.9f);
  EXPECT_TRUE(b->activeSelf());
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(b->activeSelf());
  // With canMove cleared, the pooled bullet waits for a launch message again when it is reused.
  EXPECT_FALSE(b->GetComponent<PlayerBullet>()->canMove);
}

TEST_F(ProjectileTest, MissileLeavesItsExplosionAndDealsNoDamage) {
  const Template* boom = Templates::Register("testBoom", [](GameObject&) {});
  const Template* missile = Templates::Register("testMissile", [boom](GameObject& root) {
    auto* b = root.AddComponent<PlayerBullet>();
    b->CurrentBulletType = PlayerBullet::BulletType::Missal;
    b->explosionObj = boom;
  });
  auto* wall = Box("wall", {0, 1, 5}, {4, 4, 0.5f});
  auto* hp = wall->AddComponent<Tovo_DamageHandler>();
  GameObject* m = MyPoolManager::Spawn(missile, {0, 1, 0}, Quaternion::identity());
  m->SendMessage("OnMessage_CanFire");
  tw.StepFrames(2);
  EXPECT_EQ(hp->currentHealth, 100);
  // The explosion is found under the plain template name, unlike the death objects of
  // Tovo_DamageHandler, which carry "(Clone)".
  GameObject* e = GameObject::Find("testBoom");
  ASSERT_NE(e, nullptr);
  // Near face of the wall: 5 less half of 0.5.
  EXPECT_NEAR(e->transform()->position().z, 4.75f, 0.01f);
}

// A body part relays the exact damage plus its own extra to the skeleton.
TEST_F(ProjectileTest, BodyPartAddsItsDamageUnrandomised) {
  auto* skeleton = tw.Make("skeleton");
  auto* enemy = skeleton->AddComponent<NewEnemy>();
  auto* part = Box("Head", {0, 1, 5}, {0.3f, 0.3f, 0.3f}, CombatLayers::Ragdoll);
  auto* transfer = part->AddComponent<NewDamageTransfer>();
  // The part is not a child of the skeleton, so the damage can only arrive through this reference.
  transfer->TargetObject = skeleton;
  transfer->addDamage = 30;
  Fire({0, 1, 0}, Vector3::forward());
  tw.StepFrames(1);
  // An exact value leaves no room for a random spread; 30 of the loss is the part's own addDamage.
  EXPECT_EQ(enemy->currentHealth, 50);
}

// A part whose TargetObject is null must survive the hit and log the problem.
TEST_F(ProjectileTest, TransferWithoutTargetLogs) {
  auto* part = Box("Head", {0, 1, 5}, {0.3f, 0.3f, 0.3f}, CombatLayers::Ragdoll);
  part->AddComponent<NewDamageTransfer>();
  Fire({0, 1, 0}, Vector3::forward());
  tw.StepFrames(1);
  EXPECT_TRUE(tw.Logged("There is no TargeObject!"));
}

TEST_F(ProjectileTest, EnemyHitHurtsOnlyThePlayerLayer) {
  const Template* hitT = Templates::Register("testEnemyHit", [](GameObject& root) {
    auto* h = root.AddComponent<EnemyMeleeBullet>();
    h->ImpactEvent = "TestEnemyHit";
  });
  struct Case {
    int layer;
    int messages;
  };
  // Both layers show an impact effect, but only LocalPlayer receives the Damage message.
  for (Case c : {Case{0, 0}, Case{CombatLayers::LocalPlayer, 1}}) {
    auto* target = Box("target", {0, 1, 2}, {1, 2, 1}, c.layer);
    auto* log = target->AddComponent<MessageLog>();
    int effectsBefore = Effects();
    // A handle: once the hit is gone its memory is freed at the end of the frame.
    Ref<GameObject> hit = Instantiate(hitT, {0, 1, 0}, Quaternion::identity());
    hit->SendMessage("OnMessage_CanFire");
    // Checked before any frame is stepped, so the hit must resolve inside the OnMessage_CanFire
    // call.
    EXPECT_EQ(log->Count("Damage"), c.messages) << "layer " << c.layer;
    EXPECT_EQ(Effects(), effectsBefore + 1);
    tw.StepFrames(2);
    // Destroyed, inactive or waiting for destruction all count as gone.
    EXPECT_FALSE(hit && hit->activeInHierarchy() && !hit->IsDestroyPending());
    // The next case puts its box in the same place, so this one has to be gone first.
    Destroy(target);
    tw.StepFrames(1);
  }
}

TEST_F(ProjectileTest, MutedHitEffectStillGoesAway) {
  tw.Make("SoundManager")->AddComponent<SoundManager>();
  SoundManager::soundVolume = 0;
  const Template* fxT = Templates::Register("testFx", [](GameObject& root) {
    auto* fx = root.AddComponent<HitEffect>();
    fx->m_HitSounds.push_back(AudioSynth::Hit());
    fx->m_HitEffectLifeTime = 0.5f;
  });
  Ref<GameObject> fx = Instantiate(fxT, {0, 0, 0}, Quaternion::identity());
  // At volume 0 no audio source is created, and the effect must still end after its 0.5 s rather
  // than depend on a sound finishing.
  EXPECT_EQ(GameObject::Find("audioSourceTemplate"), nullptr);
  tw.StepSeconds(0.6f);
  EXPECT_TRUE(!fx || !fx->activeInHierarchy());
  // The volume is static and would otherwise stay muted for later tests.
  SoundManager::soundVolume = 1;
}

// Below 30 the low-health warning shows; the player's framework hit goes through the game's hook.
TEST_F(ProjectileTest, PlayerHealthThresholds) {
  auto* uiGo = tw.Make("gameUI");
  auto* ui = uiGo->AddComponent<Tovo_GameUI>();
  Tovo_GameUI::Instance = ui;
  auto* low = tw.Make("lowHealthUI");
  low->SetActive(false);
  ui->lowHealthUI = low;
  auto* player = tw.Make("player");
  auto* pdh = player->AddComponent<PlayerDamageHandler>();
  InstallPlayerDamageHooks(pdh);
  OnPlayerHealthAfterHit(31);
  EXPECT_FALSE(low->activeSelf());
  OnPlayerHealthAfterHit(29);
  EXPECT_TRUE(low->activeSelf());
  low->SetActive(false);
  pdh->currentHealth = 35;
  player->SendMessage("Damage", 10);  // 5..14 taken: 21..30 left
  // The roll decides the outcome: 35 less 5 leaves 30, which shows no warning, while 35 less 6
  // leaves 29, which does. The expectation therefore follows the health actually left.
  EXPECT_EQ(low->activeSelf(), pdh->currentHealth < 30);
  // Instance is static and must not outlive the world that owns the component.
  Tovo_GameUI::Instance = nullptr;
}
}  // namespace
