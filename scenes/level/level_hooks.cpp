/*
 * Wires a level's combat hooks and sounds, and points both dry-gun hooks at one handler. Each
 * sound name serves twice, as the key its synthesised clip is registered under and as the entry in
 * the damage handler's lists, so the two uses must match.
 */
#include "scenes/level/level_hooks.h"

#include "game/combat/player_weapon_hooks.h"
#include "game/level/tovo_game_ui.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/player_damage_handler.h"
#include "scenes/combat/combat_templates.h"
#include "scenes/level/level_guns.h"

using namespace bb;

namespace {
constexpr const char* kPainSound = "playerPain";
constexpr const char* kPlayerDeathSound = "playerDeath";
}  // namespace

void WireLevelHooks(PlayerDamageHandler* playerDamage) {
  InstallPlayerWeaponHooks();
  RegisterSurfaceEffects();
  InstallPlayerDamageHooks(playerDamage);
  RegisterGunSounds();
  // The player's grunt after a hit and its fall.
  RegisterCombatSound(kPainSound, AudioSynth::Tone(kPainSound, 170, 0.18f, 0.45f));
  RegisterCombatSound(kPlayerDeathSound, AudioSynth::Tone(kPlayerDeathSound, 95, 0.7f, 0.5f));
  if (playerDamage) {
    playerDamage->painSounds = {kPainSound};
    playerDamage->deathSounds = {kPlayerDeathSound};
  }
  // An empty gun offers the ammunition button.
  FpsHooks& hooks = FpsHooks::Get();
  // Looks the UI up at each call and captures nothing, so a dry shot without one does nothing.
  auto offerAmmo = [] {
    if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) ui->TryShowAddBulletBtn();
  };
  hooks.onDryFire = offerAmmo;
  hooks.onEmptyAfterShot = offerAmmo;
}
