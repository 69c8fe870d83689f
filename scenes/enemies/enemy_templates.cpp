/*
 * Describes in code what a walking skeleton, a spider, an enemy hit, a muzzle flash and a shell
 * are made of, and registers each description as a named template that spawning copies. Each
 * builder receives an empty root, hangs child objects and components on it, and fills the
 * components' fields with pointers to those children. The hit and the flash are registered before
 * the two enemies, because the enemy builders look them up by name. Both placing functions at the
 * end run the registration themselves, so a caller needs no setup step.
 */
#include "scenes/enemies/enemy_templates.h"

#include "game/combat/combat_layers.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_melee_bullet.h"
#include "game/combat/enemy_shot_launch.h"
#include "game/combat/muzzle_flash_blink.h"
#include "game/combat/shell_eject.h"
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
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/point_light.h"
#include "scenes/art/shell_case_mesh.h"
#include "scenes/art/spider_look.h"
#include "scenes/enemies/enemy_clips.h"

using namespace bb;

namespace {

// The first registration of a name wins: a later call with another builder gets the existing
// template back, and the new builder is dropped. This is what makes it fine to repeat the whole
// registration before each spawn.
const Template* Ensure(const char* name, std::function<void(GameObject&)> build) {
  if (const Template* t = Templates::Find(name)) return t;
  return Templates::Register(name, std::move(build));
}

// The offset is in the parent's space. A null tag leaves the tag as it was created.
GameObject* Child(GameObject& parent, const char* name, Vector3 local, const char* tag = nullptr) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition(local);
  if (tag) go->tag = tag;
  return go;
}

// A visible piece: a primitive on its own child, scaled there so colliders and
// the parts' own scale stay untouched.
GameObject* Look(GameObject& parent, const char* name, PrimitiveType shape, Vector3 local, Vector3 size, Color color,
                 std::string material = {}) {
  GameObject* go = Child(parent, name, local);
  go->transform()->SetLocalScale(size);
  go->AddComponent<MeshRenderer>(shape, color, std::move(material));
  return go;
}

// An equipment part: the object the rig shows or hides, with its look.
GameObject* Part(GameObject& model, const char* name, Vector3 local, PrimitiveType shape, Vector3 size, Color color) {
  // The outer object holds the position and keeps its unit scale, while only the inner mesh is
  // scaled. The outer one is returned, so turning or hiding it takes the mesh along. Both carry
  // the "Weapon" tag.
  GameObject* part = Child(model, name, local, "Weapon");
  Look(*part, "mesh", shape, {}, size, color)->tag = "Weapon";
  return part;
}

const Color kBone{0.9f, 0.88f, 0.8f, 1};
const Color kIron{0.6f, 0.62f, 0.66f, 1};
const Color kWood{0.5f, 0.33f, 0.16f, 1};
const Color kBronze{0.72f, 0.5f, 0.2f, 1};

// The enemy's mark on the mini-map: a flat unlit disc high above it.
GameObject* MiniMapMarker(GameObject& root, Color color) {
  // The marker is a child, so it follows the enemy. It is returned because the enemy's AI
  // component keeps a pointer to it.
  GameObject* marker = Child(root, "miniMap", {0, 3, 0}, "MiniMapPoint");
  marker->transform()->SetLocalScale({0.5f, 0.05f, 0.5f});
  marker->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, color, "Unlit");
  return marker;
}

// An enemy's blow: one short ray from where it appears, hurting only the player.
void BuildEnemyShot(GameObject& root) {
  auto* hit = root.AddComponent<EnemyMeleeBullet>();
  hit->Range = 3;
  hit->damage = 10;
  hit->ImpactEvent = "EnemyHit";
  // The ray can only meet layers named here. Default and Map are listed beside the player's layer,
  // so scenery in the way takes part in the test too.
  hit->LayerMask = LayerMask::GetMask({"Default", "Map", "LocalPlayer"});
  root.AddComponent<EnemyShotLaunch>();
}

void BuildMuzzleFlash(GameObject& root) {
  // A bright unlit burst along the shot.
  GameObject* light = Look(root, "light", PrimitiveType::Sphere, {0, 0, 0.08f}, {0.12f, 0.12f, 0.22f},
                           Color{1, 0.85f, 0.35f, 1}, "Unlit");
  auto* glow = light->AddComponent<PointLight>();  // lights the shooter's surroundings while it shows
  glow->color = {1.0f, 0.75f, 0.4f, 1};
  glow->intensity = 2;
  glow->range = 6;
  // The blinking component sits on the root and switches the child. Burst and light share that
  // child, so they show and vanish together.
  root.AddComponent<MuzzleFlashBlink>()->flashVisual = light;
}

void BuildShell(GameObject& root) {
  // The layer is found by name, so CombatLayers::Ensure has to run before this builder does.
  root.layer = CombatLayers::Of("Shell");
  GameObject* look = Child(root, "mesh", {});
  look->layer = root.layer;
  look->AddComponent<MeshRenderer>(ShellCaseMesh(), Color::white(), "Metal");
  root.AddComponent<BoxCollider>(Vector3(0.02f, 0.02f, 0.05f));
  root.AddComponent<Rigidbody>()->SetMass(0.01f);
  root.AddComponent<ShellEject>();  // thrown out to the right each time the pool hands it out
}

// Gives an enemy full health and its way of dying. The pointer is returned for further tuning,
// which neither enemy here needs.
Tovo_DamageHandler* AddHealth(GameObject& root, int health) {
  auto* dh = root.AddComponent<Tovo_DamageHandler>();
  dh->maxHealth = dh->currentHealth = health;
  dh->myDestroyMode = Tovo_DamageHandler::DestroyMode::DelayDestroy;
  // Equal bounds leave no random spread, so the delay is 3 seconds for both enemies.
  dh->minDestroyDelay = dh->maxDestroyDelay = 3;  // after SetDie at 1.5 s
  dh->deathSounds = {AudioSynth::Hit()};
  return dh;
}

// The root carries movement, health and collision; the "model" child carries what is seen, plus
// the animator, the rig and the shooter.
void BuildWalkingSkeleton(GameObject& root) {
  auto* agent = root.AddComponent<NavMeshAgent>();
  agent->speed = 1.5f;
  agent->radius = 0.4f;
  agent->height = 1.8f;
  AddHealth(root, 100);
  // A height of 1.8 centred at 0.9 spans 0 to 1.8, so the feet are at the root's origin and the
  // capsule is as tall as the agent.
  root.AddComponent<CapsuleCollider>(0.3f, 1.8f, 1, Vector3(0, 0.9f, 0));
  root.AddComponent<Rigidbody>()->SetIsKinematic(true);  // falls only through EnableRagdoll

  GameObject* model = Child(root, "model", {});
  model->AddComponent<Animator>(WalkingSkeletonController());
  auto* rig = model->AddComponent<Tovo_SkeletonControl>();
  Look(*model, "ribs", PrimitiveType::Capsule, {0, 1.15f, 0}, {0.4f, 0.35f, 0.25f}, kBone);
  Look(*model, "pelvis", PrimitiveType::Box, {0, 0.85f, 0}, {0.35f, 0.15f, 0.2f}, kBone);
  for (float x : {-0.12f, 0.12f}) Look(*model, "leg", PrimitiveType::Capsule, {x, 0.4f, 0}, {0.1f, 0.4f, 0.1f}, kBone);
  for (float x : {-0.3f, 0.3f}) Look(*model, "arm", PrimitiveType::Capsule, {x, 1.1f, 0}, {0.08f, 0.32f, 0.08f}, kBone);
  // Each skeleton is built with all five equipment pieces, and the rig holds a pointer to each. A
  // variant is then a matter of which ones show, with nothing created or destroyed.
  rig->Dagger = Part(*model, "Dagger", {0.3f, 0.85f, 0.2f}, PrimitiveType::Box, {0.04f, 0.04f, 0.35f}, kIron);
  rig->Spear = Part(*model, "Spear", {0.3f, 1.0f, 0.3f}, PrimitiveType::Cylinder, {0.04f, 1.0f, 0.04f}, kWood);
  rig->WoodenShield =
      Part(*model, "WoodenShield", {-0.35f, 1.05f, 0.2f}, PrimitiveType::Cylinder, {0.5f, 0.04f, 0.5f}, kWood);
  rig->BronzeShield =
      Part(*model, "BronzeShield", {-0.35f, 1.05f, 0.2f}, PrimitiveType::Cylinder, {0.55f, 0.05f, 0.55f}, kBronze);
  rig->Helmet = Part(*model, "Helmet", {0, 1.68f, 0}, PrimitiveType::Sphere, {0.3f, 0.2f, 0.32f}, kBronze);
  // The shields face forward: the discs stand upright.
  rig->WoodenShield->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  rig->BronzeShield->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
  GameObject* head = Child(*model, "head", {0, 1.6f, 0});
  Look(*head, "skull", PrimitiveType::Sphere, {}, {0.26f, 0.28f, 0.28f}, kBone);
  // The attack clip's "Fire" reaches the shooter on the animator's object.
  auto* blow = model->AddComponent<Tovo_AIShooter>();
  // Looked up by name, so the hit template must be registered before this builder runs.
  blow->ProjectileTemplate = Templates::Find(kEnemyShotTemplate);
  blow->ProjectileFiringRate = 1;
  // The blow starts 0.2 in front of the body, so with the hit's range of 3 a straight blow reaches
  // about 3.2 from the skeleton's centre.
  blow->m_ProjectileSpawnPoint = Child(*model, "blowPoint", {0, 1.2f, 0.2f})->transform();
  blow->FireSound = AudioSynth::Hit();

  GameObject* marker = MiniMapMarker(root, {1, 0.2f, 0.2f, 1});
  auto* ai = root.AddComponent<Enemy>();
  ai->myHeadTransform = head->transform();
  ai->EnemyMiniMap = marker;
}

// Unlike the skeleton, the spider has its one shooter on the root, because three alternative
// bodies share it.
void BuildSpider(GameObject& root) {
  root.AddComponent<NavMeshAgent>()->speed = 2.5f;
  AddHealth(root, 100);
  root.AddComponent<BoxCollider>(Vector3(1.2f, 0.6f, 1.2f), Vector3(0, 0.3f, 0));
  GameObject* mouth = Child(root, "mouth", {0, 0.4f, 0.6f});
  auto* shooter = root.AddComponent<Tovo_AIShooter>();
  shooter->ProjectileTemplate = Templates::Find(kEnemyShotTemplate);
  shooter->ProjectileFiringRate = 1;
  shooter->m_ProjectileSpawnPoint = mouth->transform();
  // The same point serves as spawn point and muzzle, so the flash appears where the shot begins.
  shooter->m_MuzzlePoint = mouth->transform();
  shooter->MuzzleFlashTemplate = Templates::Find(kMuzzleFlashTemplate);
  shooter->FireSound = AudioSynth::Shot();

  auto* ai = root.AddComponent<SpiderAI>();
  // Three bodies: a brown hunter, a green one with a long abdomen, a black one with a red back.
  struct Body {
    // The rows below fill these fields by position, so the order here must match theirs.
    const char* name;
    Color shell, legs, marks;
    float abdomen;
  };
  const Body bodies[] = {
      {"spiderBodyA", {0.42f, 0.3f, 0.2f, 1}, {0.3f, 0.2f, 0.12f, 1}, {0.8f, 0.68f, 0.45f, 1}, 0.7f},
      {"spiderBodyB", {0.3f, 0.45f, 0.2f, 1}, {0.2f, 0.3f, 0.12f, 1}, {0.8f, 0.8f, 0.2f, 1}, 0.9f},
      {"spiderBodyC", {0.12f, 0.1f, 0.1f, 1}, {0.5f, 0.08f, 0.06f, 1}, {0.85f, 0.1f, 0.08f, 1}, 0.8f}};
  for (const Body& kind : bodies) {
    GameObject* b = Child(root, kind.name, {});
    BuildSpiderLook(*b, {kind.shell, kind.legs, kind.marks, kind.abdomen});
    b->AddComponent<Animator>(SpiderController());
    // The clip's "Fire" arrives on the body that holds the animator, not on the root. This
    // component holds the pointer back to the shared shooter.
    b->AddComponent<Tovo_SpiderFire>()->myTovo_AIShooter = shooter;
    ai->SpiderTypes.emplace_back(b);
  }
  ai->myHeadTransform = Child(root, "head", {0, 0.5f, 0.5f})->transform();
  ai->EnemyMiniMap = MiniMapMarker(root, {1, 0.55f, 0.1f, 1});
}

}  // namespace

void RegisterEnemyTemplates() {
  // Layers come first because the builders refer to them by name.
  CombatLayers::Ensure();
  Ensure(kEnemyShotTemplate, BuildEnemyShot);
  Ensure(kMuzzleFlashTemplate, BuildMuzzleFlash);
  Ensure(kShellTemplate, BuildShell);
  Ensure(kWalkingSkeletonTemplate, BuildWalkingSkeleton);
  Ensure(kSpiderTemplate, BuildSpider);
}

GameObject* SpawnWalkingSkeleton(Vector3 position, Quaternion rotation) {
  RegisterEnemyTemplates();
  // The variant is kept in MyData and not passed to the spawn call, so it has to be drawn before
  // the skeleton is created.
  MyData::OnRandomSkeletonType();  // the only writer of the variant
  const Template* t = Templates::Find(kWalkingSkeletonTemplate);
  // A scene without a pool manager is a normal case: the same template is then copied directly,
  // with the same position and rotation.
  if (MyPoolManager::Instance()) return MyPoolManager::Spawn(t, position, rotation);
  return Instantiate(t, position, rotation);
}

int PlaceLevelSpiders(const std::string& sceneName) {
  // The match is exact and case-sensitive. For other scenes nothing is registered or created.
  if (sceneName != "Bridge") return 0;
  RegisterEnemyTemplates();
  const Template* t = Templates::Find(kSpiderTemplate);
  // Both copies start at the origin; their real places come later. The returned count must stay
  // equal to the number of rounds.
  for (int i = 0; i < 2; ++i) Instantiate(t, Vector3::zero(), Quaternion::identity());
  return 2;
}
