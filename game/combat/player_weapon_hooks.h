#pragma once
// The game's side of the first-person framework, set when a level scene is
// built: projectiles, shells and effects come from the game's pools, sounds
// play through the sound manager, and the player's hits raise the low-health
// and add-health panels.
#include <string>

#include "platform/engine/audio/audio_clip.h"

namespace bb {
class PlayerDamageHandler;
}

// Spawn from MyPoolManager, give back to the pool that made the copy, sounds
// by clip name through SoundManager.
void InstallPlayerWeaponHooks();
// The player's after-hit calls: below 30 the low-health panel, then below 15
// also the add-health panel.
void InstallPlayerDamageHooks(bb::PlayerDamageHandler* handler);
void OnPlayerHealthAfterHit(float health);

// Framework sounds are names; the scene registers the clips behind them.
void RegisterCombatSound(const std::string& name, bb::AudioClipPtr clip);
bb::AudioClipPtr FindCombatSound(const std::string& name);
