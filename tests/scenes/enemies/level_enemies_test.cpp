// The enemies and the gun feel inside the real level scenes: the spiders of
// "Bridge", and the drawn gun's clip noises and pooled shells.
#include <string>
#include <vector>

#include "game/combat/combat_layers.h"
#include "game/combat/spider_ai.h"
#include "game/combat/tovo_damage_handler.h"
#include "game/combat/tovo_weapon_sound.h"
#include "platform/engine/anim/animator.h"
#include "platform/fps/inventory.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"
#include "platform/fps/weapon_reloader.h"
#include "platform/fps/weapon_shooter.h"
#include "scenes/combat/gun_clips.h"
#include "tests/scenes/level/level_scene_fixture.h"

using namespace levelscene;

namespace {

// The handling-noise operations that reach the gun, in order.
struct NoiseLog : Component {
  std::vector<std::string> calls;
  void OnMessage(std::string_view m, const MessageArg&) override {
    if (m.rfind("Play_", 0) == 0) calls.emplace_back(m);
  }
};

std::vector<std::string> EventsOf(const AnimatorController& c, const char* state) {
  std::vector<std::string> out;
  for (const AnimatorState& s : c.states)
    if (s.name == state)
      for (const AnimationEvent& e : s.clip->events) out.push_back(e.functionName);
  return out;
}

using LevelEnemiesTest = LevelSceneTest;

TEST_F(LevelEnemiesTest, OnlyBridgeCarriesSpiders) {
  for (const char* name : {"MazeWall", "Center"}) {
    ASSERT_TRUE(tw.LoadScene(name));
    tw.StepFrames(1);
    EXPECT_TRUE(FindObjectsOfType<SpiderAI>().empty()) << name;
  }
}

TEST_F(LevelEnemiesTest, BridgeSpidersStandUntilTheLevelMovesThemAndTheirDeathsDoNotCount) {
  ASSERT_TRUE(tw.LoadScene("Bridge"));
  tw.StepFrames(1);
  std::vector<SpiderAI*> spiders = FindObjectsOfType<SpiderAI>();
  ASSERT_EQ(spiders.size(), 2u);
  GameObject* bornRoot = GameObject::FindWithTag("EnemyBornPosRoot");
  ASSERT_NE(bornRoot, nullptr);
  for (SpiderAI* s : spiders) {
    int bodies = 0;
    for (auto& b : s->SpiderTypes) bodies += b->activeSelf();
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(s->myCurrentState, SpiderAI::CurrentState::Guard);
    EXPECT_FALSE(s->IsRunning("DoAIAction"));
    bool atBirthPoint = false;
    for (Transform* t : bornRoot->transform()->children())
      atBirthPoint |= Vector3::Distance(t->position(), s->transform()->position()) < 0.05f;
    EXPECT_TRUE(atBirthPoint);
  }

  TakeTwoFreeGuns();
  ASSERT_TRUE(
      tw.StepUntil([&] { return spiders[0]->IsRunning("DoAIAction") && spiders[1]->IsRunning("DoAIAction"); }, 5));
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  ASSERT_NE(ui, nullptr);
  const int enemies = ui->currentLevelEnemyCount;
  ASSERT_GT(enemies, 0);
  spiders[0]->GetComponent<Tovo_DamageHandler>()->Damage(1000);
  EXPECT_TRUE(spiders[0]->isDie);
  EXPECT_EQ(ui->currentLevelEnemyCount, enemies);
  EXPECT_EQ(Shown("passLevelUI"), nullptr);
}

TEST_F(LevelEnemiesTest, DrawnGunMakesItsClipNoisesAndEjectsPooledShells) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(1);
  TakeTwoFreeGuns();
  auto* handler = FindObjectOfType<WeaponHandler>();
  ASSERT_NE(handler, nullptr);
  const int index = handler->currentWeaponIndex();
  Weapon* gun = handler->CurrentWeapon();
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(gun->GetComponent<Tovo_WeaponSound>(), nullptr);
  auto* animator = gun->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  const AnimatorController& clips = *animator->runtimeAnimatorController;
  auto* log = gun->gameObject()->AddComponent<NoiseLog>();

  // Every draw plays the draw clip again.
  handler->SetWeapon(0);
  handler->SetWeapon(index);
  tw.StepSeconds(0.6f);
  EXPECT_EQ(log->calls, EventsOf(clips, kGunDrawState));

  // A shot ejects a shell from the pool, which takes it back later and hands it out again.
  ASSERT_TRUE(handler->TryFire());
  tw.StepFrames(1);
  GameObject* shell = GameObject::Find("shellTemplate");
  ASSERT_NE(shell, nullptr);
  tw.StepSeconds(gun->GetComponent<WeaponShooter>()->shellLifetime + 0.2f);
  EXPECT_FALSE(shell->activeSelf());

  // The reload clip's events play in order, and the reload pause is that clip's length.
  log->calls.clear();
  const float reloadLength = gun->GetComponent<WeaponReloader>()->ReloadLength();
  EXPECT_FLOAT_EQ(reloadLength, GunReloadClip(clips)->length);
  EXPECT_FLOAT_EQ(handler->reloadAttackSleepDuration, reloadLength);
  gun->inventory()->TryGiveUnits(gun->bank()->type->unitType, 30);  // something to reload from
  ASSERT_TRUE(handler->StartReload());
  tw.StepSeconds(reloadLength + 0.1f);
  EXPECT_EQ(log->calls, EventsOf(clips, kGunReloadState));
  EXPECT_EQ(gun->bank()->count, gun->bank()->type->capacity);

  ASSERT_TRUE(handler->TryFire());
  tw.StepFrames(1);
  EXPECT_TRUE(shell->activeSelf()) << "the same shell, reused";
}

// Each shot throws its shell out of the gun's right side and up, from the eject point beside the
// receiver, also when the pool hands the same shell out again; it stays on the shell layer the
// player's controller ignores.
TEST_F(LevelEnemiesTest, AShotThrowsItsShellOutToTheRightAndUp) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(1);
  TakeTwoFreeGuns();
  auto* handler = FindObjectOfType<WeaponHandler>();
  ASSERT_NE(handler, nullptr);
  Weapon* gun = handler->CurrentWeapon();
  ASSERT_NE(gun, nullptr);
  tw.StepSeconds(0.8f);  // drawn
  Transform* eject = gun->GetComponent<WeaponShooter>()->shellEjectPoint.get();
  ASSERT_NE(eject, nullptr);
  EXPECT_EQ(eject->gameObject()->name, "shell");
  for (int shot = 0; shot < 2; ++shot) {
    const Vector3 from = eject->position(), right = eject->right();
    ASSERT_TRUE(handler->TryFire()) << "shot " << shot;
    tw.StepSeconds(0.1f);
    GameObject* shell = GameObject::Find("shellTemplate");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->layer, CombatLayers::Of("Shell"));
    const Vector3 moved = shell->transform()->position() - from;
    EXPECT_GT(Vector3::Dot(moved, right), 0.08f) << "shot " << shot << ": out to the right";
    EXPECT_GT(moved.y, 0.03f) << "shot " << shot << ": and up";
    tw.StepSeconds(gun->GetComponent<WeaponShooter>()->shellLifetime + 0.2f);
    EXPECT_FALSE(shell->activeSelf());
    tw.StepSeconds(1.0f);  // past the fire rate of any gun
  }
}

}  // namespace
