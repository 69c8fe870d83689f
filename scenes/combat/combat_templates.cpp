/*
 * Builds and registers the objects combat spawns: the skeleton enemy, its melee hit, the impact
 * effects and one bullet per gun. RegisterCombatTemplates stores a build function under each name,
 * and that function fills an empty root object when it runs. Builders find other templates by name
 * at that moment, so the melee hit must be registered before a skeleton is built and the explosion
 * before a bullet is. Bullets and impacts are tied together only by event names, which
 * RegisterSurfaceEffects maps to templates, so it has to run after RegisterCombatTemplates.
 */
#include "scenes/combat/combat_templates.h"

#include "game/combat/combat_layers.h"
#include "game/combat/enemy_melee_bullet.h"
#include "game/combat/hit_effect.h"
#include "game/combat/new_damage_transfer.h"
#include "game/combat/new_enemy.h"
#include "game/combat/player_bullet.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/point_light.h"
#include "platform/fps/surface_effects.h"
#include "platform/ragdoll/ragdoll.h"
#include "scenes/art/chip_burst.h"
#include "scenes/art/skeleton_cues.h"
#include "scenes/art/skeleton_gear.h"
#include "scenes/art/skeleton_meshes.h"

using namespace bb;

namespace {

// On a second registration only the build function of the existing template is swapped. Its
// address stays the same, which is why the const from Find is cast away instead of registering a
// new entry.
const Template* RegisterOrReplace(const char* name, std::function<void(GameObject&)> build) {
  if (const Template* t = Templates::Find(name)) {
    const_cast<Template*>(t)->build = std::move(build);
    return t;
  }
  return Templates::Register(name, std::move(build));
}

// Unlike PlayerBulletLayerMask, this has LocalPlayer in place of Enemy and Ragdoll, so the mask
// for a skeleton's blow does not include other skeletons.
int EnemyHitLayerMask() { return LayerMask::GetMask({"Default", "Map", "LocalPlayer"}); }
int SightLayerMask() { return LayerMask::GetMask({"Default", "Map"}); }

// One controller is built on first use and shared by every skeleton, so a change made to it
// through one of them reaches all. The states hold no clips and therefore carry no animation
// events.
AnimatorControllerPtr SkeletonAnimator() {
  static AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "skeleton";
    c->AddParameter("Forward", AnimatorControllerParameterType::Float)
        .AddParameter("isMoving", AnimatorControllerParameterType::Bool)
        .AddParameter("isDancing", AnimatorControllerParameterType::Bool)
        .AddParameter("Fire", AnimatorControllerParameterType::Trigger)
        .AddParameter("CanFire", AnimatorControllerParameterType::Bool);
    c->AddState("Idle", nullptr).AddState("Run", nullptr).AddState("Shoot", nullptr);
    c->AddTransition("Idle", "Run", "isMoving").AddTransition("Run", "Idle", "isMoving", AnimatorConditionMode::IfNot);
    // An empty source name means any state, so Fire can interrupt both Idle and Run. Shoot leaves
    // for Idle even if the skeleton is moving; isMoving, if still set, then takes it on from Idle
    // to Run.
    c->AddTransition("", "Shoot", "Fire").AddExitTransition("Shoot", "Idle");
    return c;
  }();
  return controller;
}

// Extra damage per body part: head shots hurt most, limbs least.
int PartAddDamage(HumanoidPart p) {
  switch (p) {
    case HumanoidPart::Head: return 30;
    case HumanoidPart::Spine:
    case HumanoidPart::Pelvis: return 0;
    // Covers arms and legs. Added to the Shotgun's 12, the lowest damage in PlayerBulletRecords,
    // the -5 still leaves 7; a weaker bullet of 5 or less would be left with nothing.
    default: return -5;
  }
}

// Makes one piece of kind-specific gear. The name doubles as the key into SkeletonGearMesh, so
// renaming a piece can turn it into the plain primitive, which is the only case that uses scale,
// shape and color.
GameObject* Variant(const char* name, Transform* parent, Vector3 localPos, Vector3 scale, PrimitiveType shape,
                    Color color) {
  auto* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPos);
  if (MeshHandle gear = SkeletonGearMesh(name)) {
    // The made piece carries its own size and paint.
    go->AddComponent<MeshRenderer>(std::move(gear));
  } else {
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshRenderer>(shape, color);
  }
  // Every skeleton carries the gear of all kinds, so each piece starts hidden until its kind is
  // chosen.
  go->SetActive(false);
  return go;
}

// Character holds the enemy logic, agent and animator, while the puppet supplies the physical
// parts. The puppet must exist before the enemy is wired up, because the controller, the gait, the
// damage receivers and the renderer lists all come from it.
void BuildSkeleton(GameObject& root) {
  // Has to come before CombatLayers::Enemy is read below.
  CombatLayers::Ensure();
  auto* character = GameObject::Create("Character", root.transform());
  character->layer = CombatLayers::Enemy;
  HumanoidPuppet puppet = BuildHumanoidPuppet(root.transform(), character->transform());
  DressSkeleton(puppet);

  auto* agent = character->AddComponent<NavMeshAgent>();
  agent->radius = 0.35f;
  agent->height = 1.8f;
  agent->speed = 4;
  agent->angularSpeed = 360;
  agent->SetEnabled(false);  // switched on two seconds after birth
  auto* animator = character->AddComponent<Animator>(SkeletonAnimator());
  animator->SetEnabled(false);

  auto* enemy = character->AddComponent<NewEnemy>();
  auto* cues = character->AddComponent<SkeletonCues>();
  cues->enemy = enemy;
  cues->animator = animator;
  cues->gait = puppet.gait;
  enemy->ragdollController = puppet.controller;
  enemy->mapLayerMask = SightLayerMask();
  // Looked up when the skeleton is built, not when its template is registered.
  enemy->ProjectileTemplate = Templates::Find(kEnemyMeleeBulletTemplate);
  enemy->ProjectileSpread = 3;
  enemy->FireSound = AudioSynth::Shot();
  enemy->skeletonBodyNormal = {0.9f, 0.88f, 0.8f, 1};
  enemy->skeletonHeadNormal = {0.95f, 0.93f, 0.86f, 1};
  enemy->skeletonBodyFresh = {0.62f, 0.78f, 0.52f, 1};
  enemy->skeletonHeadFresh = {0.7f, 0.85f, 0.6f, 1};
  enemy->skeletonBodyDark = {0.28f, 0.26f, 0.3f, 1};
  enemy->skeletonHeadDark = {0.2f, 0.18f, 0.22f, 1};
  enemy->skeletonBodyMage = {0.45f, 0.35f, 0.75f, 1};
  enemy->skeletonHeadMage = {0.6f, 0.5f, 0.9f, 1};

  // A part may lack a rigid body or a renderer, so the two are tested separately and one missing
  // does not skip the other.
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    auto part = static_cast<HumanoidPart>(i);
    if (Rigidbody* body = puppet.part(part)) {
      auto* transfer = body->gameObject()->AddComponent<NewDamageTransfer>();
      // Bodies are hit part by part but the enemy component sits on Character, so each part passes
      // its damage there along with its own extra amount.
      transfer->TargetObject = character;
      transfer->addDamage = PartAddDamage(part);
    }
    if (MeshRenderer* r = puppet.renderer(part)) {
      // The head is kept apart from the rest because each look above has one colour for the head
      // and another for the body.
      if (part == HumanoidPart::Head)
        enemy->skeletonMesh.headParts.emplace_back(r);
      else
        enemy->skeletonMesh.bodyParts.emplace_back(r);
    }
  }

  // Kind parts ride on the body parts, not on the animated bones: the bones
  // keep standing when the skeleton dies, the bodies fall with it. Offsets are
  // from each part's centre (head 1.72 m, chest 1.32 m, forearm 0.99 m up).
  auto partOf = [&](HumanoidPart p) -> Transform* {
    // A part without a body falls back to Character, so the gear still gets a parent, but its
    // offset then counts from Character's origin instead of the part's centre.
    Rigidbody* body = puppet.part(p);
    return body ? body->transform() : character->transform();
  };
  Transform* head = partOf(HumanoidPart::Head);
  Transform* spine = partOf(HumanoidPart::Spine);
  Transform* handR = partOf(HumanoidPart::LowerArmR);
  const Color iron{0.3f, 0.3f, 0.34f, 1}, moss{0.3f, 0.5f, 0.2f, 1}, violet{0.4f, 0.2f, 0.7f, 1};
  // For example, the head's centre is 1.72 m up, so an offset of -0.04 puts this piece at 1.68 m.
  enemy->DarkObjA = Variant("DarkObjA", head, {0, -0.04f, 0}, {0.3f, 0.12f, 0.3f}, PrimitiveType::Box, iron);
  enemy->DarkObjB =
      Variant("DarkObjB", spine, {0, -0.04f, 0.12f}, {0.3f, 0.3f, 0.05f}, PrimitiveType::Box, {0.5f, 0.4f, 0.3f, 1});
  enemy->DarkObjC = Variant("DarkObjC", spine, {0, 0.18f, 0}, {0.55f, 0.1f, 0.25f}, PrimitiveType::Box, iron);
  enemy->FreshObjA =
      Variant("FreshObjA", head, {0, -0.11f, -0.05f}, {0.32f, 0.32f, 0.32f}, PrimitiveType::Sphere, moss);
  enemy->FreshObjB = Variant("FreshObjB", spine, {0, -0.14f, -0.12f}, {0.35f, 0.45f, 0.05f}, PrimitiveType::Box, moss);
  enemy->MageObjA = Variant("MageObjA", head, {0, 0.06f, 0}, {0.2f, 0.2f, 0.2f}, PrimitiveType::Capsule, violet);
  enemy->MageObjB = Variant("MageObjB", spine, {0, 0.16f, 0}, {0.45f, 0.08f, 0.3f}, PrimitiveType::Box, violet);
  enemy->MageObjC = Variant("MageObjC", handR, {0, -0.04f, 0.1f}, {0.04f, 0.6f, 0.04f}, PrimitiveType::Cylinder,
                            {0.5f, 0.3f, 0.1f, 1});
  // Variant sets no layer, so each piece takes that of the part it rides and layer masks treat
  // both alike. This must follow the creation of all the pieces.
  for (const Ref<GameObject>* v : {&enemy->DarkObjA, &enemy->DarkObjB, &enemy->DarkObjC, &enemy->FreshObjA,
                                   &enemy->FreshObjB, &enemy->MageObjA, &enemy->MageObjB, &enemy->MageObjC})
    if (*v) (*v)->layer = (*v)->transform()->parent()->gameObject()->layer;

  // Hangs from Character rather than from a body part, so it does not tumble with the ragdoll. It
  // starts hidden, and the enemy keeps the reference needed to show it.
  auto* marker = GameObject::Create("mimimapPoint", character->transform());
  marker->tag = "MiniMapPoint";
  marker->transform()->SetLocalPosition({0, 3, 0});
  marker->transform()->SetLocalScale({0.5f, 0.05f, 0.5f});
  marker->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color{1, 0.2f, 0.2f, 1}, "Unlit");
  marker->SetActive(false);
  enemy->mimimapPoint = marker;
}

// The event name leads to the enemy hit effect through the table filled by RegisterSurfaceEffects.
void BuildEnemyMeleeBullet(GameObject& root) {
  auto* hit = root.AddComponent<EnemyMeleeBullet>();
  hit->LayerMask = EnemyHitLayerMask();
  hit->ImpactEvent = kEnemyHitEvent;
}

// Shared by the bullet impact, the enemy hit and the explosion, which differ only in these
// arguments. A null sound leaves the sound list empty, as the enemy hit does.
void BuildImpact(GameObject& root, Color color, float size, float lifetime, AudioClipPtr sound) {
  BuildChipBurst(root, color, size);
  // A quick glow of the puff's colour on what is near the hit.
  auto* glow = root.AddComponent<PointLight>();
  glow->color = color;
  glow->intensity = 1.6f;
  // The reach grows with the burst: size 0.12 gives 2.74 and the explosion's size 2 gives 6.5.
  glow->range = 2.5f + size * 2;
  // Shorter than the shortest lifetime passed in, 0.5, so the glow can finish fading before the
  // effect's time is up.
  glow->fadeSeconds = 0.15f;
  auto* fx = root.AddComponent<HitEffect>();
  fx->m_HitEffectLifeTime = lifetime;
  if (sound) fx->m_HitSounds.push_back(std::move(sound));
}

// Lies between the M95's 90 and the next strongest round's 25. Raising another gun to 50 or more
// makes it scorch too.
constexpr int kScorchingDamage = 50;

void BuildPlayerBullet(GameObject& root, const PlayerBulletRecord& r) {
  // The bright head of the shot; its streak is laid by the level's BulletTracers.
  auto* shape = GameObject::Create("bulletHead", root.transform());
  // The stretch along Z is put on a child so that the root, which carries the bullet logic, keeps
  // its own scale.
  shape->transform()->SetLocalScale({0.03f, 0.03f, 0.3f});
  shape->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0.9f, 0.4f, 1}, "Unlit")->castShadows = false;
  auto* b = root.AddComponent<PlayerBullet>();
  b->damage = r.damage;
  b->speed = r.speed;
  b->maxLifeTime = r.maxLifeTime;
  b->unpin = r.unpin;
  b->force = r.force;
  b->layerMask = PlayerBulletLayerMask();
  b->ImpactEvent = kBulletImpactEvent;
  b->explosionObj = Templates::Find(kMissileExplosionTemplate);
  // Only the heaviest round (the M95's) burns the surface it strikes.
  b->scorches = r.damage >= kScorchingDamage;
}

}  // namespace

// Rows are filled by position, and whole numbers fit every numeric field, so swapping two columns
// still compiles. Each name is also the template name the bullet is registered under.
const std::vector<PlayerBulletRecord>& PlayerBulletRecords() {
  static const std::vector<PlayerBulletRecord> records = {
      // name                      damage speed  life unpin force
      {"playerBullet_Deagle", 25, 900, 2, 10, 500},     {"playerBullet_AK47", 22, 1000, 3, 10, 600},
      {"playerBullet_AUG", 20, 1100, 3, 10, 500},       {"playerBullet_M4A1", 20, 1000, 3, 10, 500},
      {"playerBullet_MAC10", 14, 800, 2, 6, 350},       {"playerBullet_P90", 15, 850, 2, 6, 400},
      {"playerBullet_Mechinegun", 18, 1000, 3, 8, 450}, {"playerBullet_Shotgun", 12, 600, 1, 15, 300},
      {"playerBullet_M95", 90, 1500, 3, 20, 1200},
  };
  return records;
}

// Can be called before any template is registered, so it ensures the layers itself before asking
// for them by name.
int PlayerBulletLayerMask() {
  CombatLayers::Ensure();
  return LayerMask::GetMask({"Default", "Map", "Enemy", "Ragdoll"});
}

void RegisterCombatTemplates() {
  CombatLayers::Ensure();
  RegisterOrReplace(kEnemyMeleeBulletTemplate, BuildEnemyMeleeBullet);
  RegisterOrReplace(kBulletImpactTemplate, [](GameObject& root) {
    BuildImpact(root, Color{0.8f, 0.75f, 0.6f, 1}, 0.12f, 1, AudioSynth::Hit());
  });
  RegisterOrReplace(kEnemyHitTemplate, [](GameObject& root) {
    BuildImpact(root, Color{1, 0.3f, 0.2f, 1}, 0.2f, 0.5f, nullptr);
  });
  RegisterOrReplace(kMissileExplosionTemplate, [](GameObject& root) {
    BuildImpact(root, Color{1, 0.6f, 0.1f, 1}, 2, 1.5f, AudioSynth::CrateBreak());
  });
  // The record is captured by value, so each template owns its copy and does not depend on the
  // loop variable.
  for (const PlayerBulletRecord& r : PlayerBulletRecords())
    RegisterOrReplace(r.name.c_str(), [r](GameObject& root) { BuildPlayerBullet(root, r); });
  RegisterOrReplace(kSkeletonTemplate, BuildSkeleton);
}

// The explosion has no event here because each bullet holds that template directly.
void RegisterSurfaceEffects() {
  auto& fx = SurfaceEffects::Get();
  fx.Register(kBulletImpactEvent, Templates::Find(kBulletImpactTemplate));
  fx.Register(kEnemyHitEvent, Templates::Find(kEnemyHitTemplate));
}
