#include "scenes/enemies/enemy_templates.h"

#include "game/combat/combat_layers.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_melee_bullet.h"
#include "game/combat/enemy_shot_launch.h"
#include "game/combat/muzzle_flash_blink.h"
#include "game/combat/spider_ai.h"
#include "game/combat/tovo_ai_shooter.h"
#include "game/combat/tovo_damage_handler.h"
#include "game/combat/tovo_skeleton_control.h"
#include "game/combat/tovo_spider_fire.h"
#include "game/state/my_data.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/physics.h"
#include "scenes/enemies/enemy_clips.h"

using namespace bb;

namespace {

const Template* Ensure(const char* name, std::function<void(GameObject&)> build) {
  if (const Template* t = Templates::Find(name)) return t;
  return Templates::Register(name, std::move(build));
}

GameObject* Child(GameObject& parent, const char* name, Vector3 local, const char* tag = nullptr) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition(local);
  if (tag) go->tag = tag;
  return go;
}

// An enemy's blow: one short ray from where it appears, hurting only the player.
void BuildEnemyShot(GameObject& root) {
  auto* hit = root.AddComponent<EnemyMeleeBullet>();
  hit->Range = 3;
  hit->damage = 10;
  hit->ImpactEvent = "EnemyHit";
  hit->LayerMask = LayerMask::GetMask({"Default", "LocalPlayer"});
  root.AddComponent<EnemyShotLaunch>();
}

void BuildMuzzleFlash(GameObject& root) {
  GameObject* light = Child(root, "light", {});
  root.AddComponent<MuzzleFlashBlink>()->flashVisual = light;
}

void BuildShell(GameObject& root) {
  root.AddComponent<BoxCollider>(Vector3(0.02f, 0.02f, 0.05f));
  root.AddComponent<Rigidbody>()->SetMass(0.01f);
}

Tovo_DamageHandler* AddHealth(GameObject& root, int health) {
  auto* dh = root.AddComponent<Tovo_DamageHandler>();
  dh->maxHealth = dh->currentHealth = health;
  dh->myDestroyMode = Tovo_DamageHandler::DestroyMode::DelayDestroy;
  dh->minDestroyDelay = dh->maxDestroyDelay = 3;  // after SetDie at 1.5 s
  dh->deathSounds = {AudioSynth::Hit()};
  return dh;
}

void BuildWalkingSkeleton(GameObject& root) {
  auto* agent = root.AddComponent<NavMeshAgent>();
  agent->speed = 1.5f;
  agent->radius = 0.4f;
  agent->height = 1.8f;
  AddHealth(root, 100);
  root.AddComponent<CapsuleCollider>(0.3f, 1.8f, 1, Vector3(0, 0.9f, 0));
  root.AddComponent<Rigidbody>()->SetIsKinematic(true);  // falls only through EnableRagdoll

  GameObject* model = Child(root, "model", {});
  model->AddComponent<Animator>(WalkingSkeletonController());
  auto* rig = model->AddComponent<Tovo_SkeletonControl>();
  rig->Dagger = Child(*model, "Dagger", {0.3f, 1.0f, 0.2f}, "Weapon");
  rig->Spear = Child(*model, "Spear", {0.3f, 1.0f, 0.3f}, "Weapon");
  rig->WoodenShield = Child(*model, "WoodenShield", {-0.3f, 1.1f, 0.2f}, "Weapon");
  rig->BronzeShield = Child(*model, "BronzeShield", {-0.3f, 1.1f, 0.2f}, "Weapon");
  rig->Helmet = Child(*model, "Helmet", {0, 1.7f, 0}, "Weapon");
  GameObject* head = Child(*model, "head", {0, 1.6f, 0});
  // The attack clip's "Fire" reaches the shooter on the animator's object.
  auto* blow = model->AddComponent<Tovo_AIShooter>();
  blow->ProjectileTemplate = Templates::Find(kEnemyShotTemplate);
  blow->ProjectileFiringRate = 1;
  blow->m_ProjectileSpawnPoint = Child(*model, "blowPoint", {0, 1.2f, 0.2f})->transform();
  blow->FireSound = AudioSynth::Hit();

  GameObject* marker = Child(root, "miniMap", {0, 3, 0}, "MiniMapPoint");
  auto* ai = root.AddComponent<Enemy>();
  ai->myHeadTransform = head->transform();
  ai->EnemyMiniMap = marker;
}

void BuildSpider(GameObject& root) {
  root.AddComponent<NavMeshAgent>()->speed = 2.5f;
  AddHealth(root, 100);
  root.AddComponent<BoxCollider>(Vector3(1.2f, 0.6f, 1.2f), Vector3(0, 0.3f, 0));
  GameObject* mouth = Child(root, "mouth", {0, 0.4f, 0.6f});
  auto* shooter = root.AddComponent<Tovo_AIShooter>();
  shooter->ProjectileTemplate = Templates::Find(kEnemyShotTemplate);
  shooter->ProjectileFiringRate = 1;
  shooter->m_ProjectileSpawnPoint = mouth->transform();
  shooter->m_MuzzlePoint = mouth->transform();
  shooter->MuzzleFlashTemplate = Templates::Find(kMuzzleFlashTemplate);
  shooter->FireSound = AudioSynth::Shot();

  auto* ai = root.AddComponent<SpiderAI>();
  for (const char* body : {"spiderBodyA", "spiderBodyB", "spiderBodyC"}) {
    GameObject* b = Child(root, body, {});
    b->AddComponent<Animator>(SpiderController());
    b->AddComponent<Tovo_SpiderFire>()->myTovo_AIShooter = shooter;
    ai->SpiderTypes.emplace_back(b);
  }
  ai->myHeadTransform = Child(root, "head", {0, 0.5f, 0.5f})->transform();
  ai->EnemyMiniMap = Child(root, "miniMap", {0, 3, 0}, "MiniMapPoint");
}

}  // namespace

void RegisterEnemyTemplates() {
  CombatLayers::Ensure();
  Ensure(kEnemyShotTemplate, BuildEnemyShot);
  Ensure(kMuzzleFlashTemplate, BuildMuzzleFlash);
  Ensure(kShellTemplate, BuildShell);
  Ensure(kWalkingSkeletonTemplate, BuildWalkingSkeleton);
  Ensure(kSpiderTemplate, BuildSpider);
}

GameObject* SpawnWalkingSkeleton(Vector3 position, Quaternion rotation) {
  RegisterEnemyTemplates();
  MyData::OnRandomSkeletonType();  // the only writer of the variant
  const Template* t = Templates::Find(kWalkingSkeletonTemplate);
  if (MyPoolManager::Instance()) return MyPoolManager::Spawn(t, position, rotation);
  return Instantiate(t, position, rotation);
}

int PlaceLevelSpiders(const std::string& sceneName) {
  if (sceneName != "Bridge") return 0;
  RegisterEnemyTemplates();
  const Template* t = Templates::Find(kSpiderTemplate);
  for (int i = 0; i < 2; ++i) Instantiate(t, Vector3::zero(), Quaternion::identity());
  return 2;
}
