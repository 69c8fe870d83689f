#include "scenes/level/level_hooks.h"

#include <string>

#include "game/level/tovo_game_ui.h"
#include "game/util/my_pool_manager.h"
#include "game/util/sound_manager.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/player_damage_handler.h"

using namespace bb;

namespace {
// The framework names its sounds; these are the synthesized clips that stand for them.
AudioClipPtr ClipFor(const SoundClip& name) {
  if (name.find("reload") != std::string::npos) return AudioSynth::Reload();
  if (name.find("dry") != std::string::npos) return AudioSynth::DryFire();
  if (name.find("shot") != std::string::npos || name.find("fire") != std::string::npos) return AudioSynth::Shot();
  if (name.find("step") != std::string::npos) return AudioSynth::Footstep();
  return AudioSynth::Hit();
}
}  // namespace

void WireLevelHooks(PlayerDamageHandler* playerDamage) {
  FpsHooks& hooks = FpsHooks::Get();
  hooks.spawn = [](const Template* t, Vector3 p, Quaternion r, Transform* parent) {
    return MyPoolManager::Spawn(t, p, r, parent);
  };
  hooks.despawn = [](GameObject* obj, float delay) {
    if (delay > 0)
      MyPoolManager::Despawn(obj, delay);
    else
      MyPoolManager::Despawn(obj);
  };
  hooks.playSound = [](const SoundClip& clip, float delay) {
    if (!clip.empty()) SoundManager::PlaySound(ClipFor(clip), 1.0f, delay);
  };
  hooks.playSoundAt = [](const SoundClip& clip, Vector3 position) {
    if (clip.empty() || !SoundManager::Instance) return;
    SoundManager::Instance->PlaySoundInternal(ClipFor(clip), 1.0f, nullptr, 0);
    (void)position;  // emitters are flat in the level; the pick-up radius is small
  };
  if (playerDamage) {
    playerDamage->onAfterHit = [](float health) {
      Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
      if (!ui) return;
      if (health < 30) ui->OnShowLowHealthUI();
      if (health < 15) ui->OnShowAddHealthUI();
    };
  }
}
