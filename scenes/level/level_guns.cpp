#include "scenes/level/level_guns.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "game/combat/muzzle_flash_blink.h"
#include "game/combat/player_weapon_hooks.h"
#include "game/combat/tovo_fire_aim.h"
#include "game/combat/tovo_set_reload_time.h"
#include "game/combat/tovo_sniper_gun.h"
#include "game/combat/tovo_weapon_sound.h"
#include "game/level/pick_up_gun_table.h"
#include "game/level/tovo_player_inventory.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/anim/animation_clip.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/point_light.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_reloader.h"
#include "platform/fps/weapon_shooter.h"
#include "scenes/art/muzzle_flash_mesh.h"
#include "scenes/combat/combat_templates.h"
#include "scenes/combat/gun_clips.h"
#include "scenes/enemies/enemy_templates.h"
#include "scenes/level/gun_models.h"

using namespace bb;

namespace {
constexpr const char* kShotSound = "shot";
constexpr const char* kDryFireSound = "dryFire";
constexpr const char* kReloadSound = "reload";

// Pistols are slow and accurate, sub-machine guns fast and loose, rifles in
// between, the machine gun long to reload, the shotgun a wide burst, the M95
// one heavy round at a time with the longest reload. Written in docs/offers.md.
constexpr std::array<GunFeel, 12> kFeel{{
    {Weapons::Deagle, "playerBullet_Deagle", 0.35f, 1.6f, 1.0f, 1},
    {Weapons::AK47, "playerBullet_AK47", 0.10f, 2.2f, 2.0f, 1},
    {Weapons::M4A1, "playerBullet_M4A1", 0.09f, 2.0f, 1.5f, 1},
    {Weapons::MAC10, "playerBullet_MAC10", 0.06f, 1.6f, 3.5f, 1},
    {Weapons::P90, "playerBullet_P90", 0.07f, 2.4f, 2.5f, 1},
    {Weapons::AUG, "playerBullet_AUG", 0.11f, 2.3f, 1.0f, 1},
    {Weapons::M95, "playerBullet_M95", 1.20f, 3.2f, 0.0f, 1},
    {Weapons::Pistol, "playerBullet_Deagle", 0.20f, 1.3f, 1.5f, 1},
    {Weapons::Revolver, "playerBullet_AK47", 0.50f, 2.6f, 0.8f, 1},
    {Weapons::Machinegun, "playerBullet_Mechinegun", 0.08f, 4.0f, 4.0f, 1},
    {Weapons::AssaultRifle, "playerBullet_M4A1", 0.10f, 2.1f, 1.8f, 1},
    {Weapons::Shotgun, "playerBullet_Shotgun", 0.90f, 3.0f, 6.0f, 8},
}};
}  // namespace

const GunFeel* FindGunFeel(Weapons gun) {
  for (const GunFeel& f : kFeel)
    if (f.gun == gun) return &f;
  return nullptr;
}

void BuildPlayerGuns(Transform* camera, Tovo_PlayerInventory& pickUps, GameObject* zoomButton) {
  if (!camera) return;
  const int aimMask = PlayerBulletLayerMask();
  pickUps.gunPickUp = AudioSynth::PickUp();  // at every ammunition grant
  for (const PickUpGun& g : PickUpGunTable()) {
    const GunFeel* feel = FindGunFeel(g.weapon);
    auto ammo = std::make_shared<UnitType>(UnitType{std::string(g.name) + "_Bullet"});
    auto bank = std::make_shared<UnitBankType>(UnitBankType{g.name, g.magazine, ammo});
    *pickUps.BulletField(g.weapon) = ammo;
    *pickUps.GunField(g.weapon) = bank;

    // The view model sits low and to the right of the view, like a held gun.
    GameObject* gun = BuildGunModel(g.weapon, g.name, camera);
    gun->transform()->SetLocalPosition({0.25f, -0.22f, 0.45f});
    gun->transform()->SetLocalScale(Vector3::one() * 0.8f);
    GameObject* muzzle = GameObject::Create("muzzle", gun->transform());
    muzzle->transform()->SetLocalPosition({0, 0.02f, 0.5f});
    // Spent cases leave the receiver's right side, ahead of the grip.
    GameObject::Create("shell", gun->transform())->transform()->SetLocalPosition({0.05f, 0.05f, 0.12f});
    // Each shot lights the surroundings for a moment. The light sits well ahead of the
    // muzzle and stays mild so the gun itself is not washed out; the flash mesh below it
    // (sitting on the muzzle) is what reads as the flame. One blink shows both.
    GameObject* flashLight = GameObject::Create("muzzleLight", muzzle->transform());
    flashLight->transform()->SetLocalPosition({0, 0, 0.6f});
    auto* light = flashLight->AddComponent<PointLight>();
    light->color = {1.0f, 0.78f, 0.42f, 1};
    light->intensity = 1.2f;
    light->range = 7;
    GameObject* flash = GameObject::Create("muzzleFlash", flashLight->transform());
    flash->transform()->SetLocalPosition({0, 0, -0.58f});
    flash->transform()->SetLocalScale(Vector3::one() * 0.07f);
    flash->AddComponent<MeshRenderer>(MuzzleFlashMesh(), Color{1.0f, 0.85f, 0.45f, 1}, "Unlit");
    muzzle->AddComponent<MuzzleFlashBlink>()->flashVisual = flashLight;

    auto* weapon = gun->AddComponent<Weapon>();
    weapon->itemType = bank;
    weapon->itemId = static_cast<int>(g.weapon);
    auto* shooter = gun->AddComponent<WeaponShooter>();
    shooter->projectileTemplate = Templates::Find(feel->bullet);
    shooter->projectileFiringRate = feel->fireRate;
    shooter->projectileSpread = feel->spread;
    // Slow, heavy guns kick harder; a spray gun only twitches.
    shooter->kickDegrees = std::clamp(feel->fireRate * 3.0f, 0.35f, 2.5f);
    shooter->projectileCount = feel->projectiles;
    shooter->fireSound = kShotSound;
    shooter->dryFireSound = kDryFireSound;
    shooter->shellTemplate = Templates::Find(kShellTemplate);
    auto* reloader = gun->AddComponent<WeaponReloader>();
    // The draw and reload clips make the handling noises through their events.
    auto* animator = gun->AddComponent<Animator>(GunController(g.weapon, feel->reloadSeconds));
    reloader->reloadAnimation = GunReloadClip(*animator->runtimeAnimatorController);
    SetWeaponSoundClips(*gun->AddComponent<Tovo_WeaponSound>());
    gun->AddComponent<Tovo_SetReloadTime>();
    gun->AddComponent<Tovo_FireAim>()->fireLayerMask = aimMask;
    if (g.weapon == Weapons::M95) gun->AddComponent<Tovo_SniperGun>()->ZoomButton = zoomButton;
    gun->SetActive(false);
  }
}

void SetBulletPoolRecords(MyPoolManager& pools) {
  auto set = [](MyPoolManager::MyPreloadTemplate& r, const char* name, int amount) {
    r.Template = Templates::Find(name);
    r.Amount = amount;
    r.delay = 0;
  };
  set(pools.playerBullet_Deagle, "playerBullet_Deagle", 10);
  set(pools.playerBullet_AK47, "playerBullet_AK47", 20);
  set(pools.playerBullet_AUG, "playerBullet_AUG", 20);
  set(pools.playerBullet_M4A1, "playerBullet_M4A1", 20);
  set(pools.playerBullet_MAC10, "playerBullet_MAC10", 20);
  set(pools.playerBullet_P90, "playerBullet_P90", 25);
  set(pools.playerBullet_Mechinegun, "playerBullet_Mechinegun", 25);
  set(pools.playerBullet_Shotgun, "playerBullet_Shotgun", 24);
}

void RegisterGunSounds() {
  RegisterCombatSound(kShotSound, AudioSynth::Shot());
  RegisterCombatSound(kDryFireSound, AudioSynth::DryFire());
  RegisterCombatSound(kReloadSound, AudioSynth::Reload());
}
