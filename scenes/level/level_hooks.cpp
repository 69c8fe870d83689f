#include "scenes/level/level_hooks.h"

#include "game/combat/player_weapon_hooks.h"
#include "game/level/tovo_game_ui.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/player_damage_handler.h"
#include "scenes/combat/combat_templates.h"
#include "scenes/level/level_guns.h"

using namespace bb;

void WireLevelHooks(PlayerDamageHandler* playerDamage) {
  InstallPlayerWeaponHooks();
  RegisterSurfaceEffects();
  InstallPlayerDamageHooks(playerDamage);
  RegisterGunSounds();
  // An empty gun offers the ammunition button.
  FpsHooks& hooks = FpsHooks::Get();
  auto offerAmmo = [] {
    if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) ui->TryShowAddBulletBtn();
  };
  hooks.onDryFire = offerAmmo;
  hooks.onEmptyAfterShot = offerAmmo;
}
