/*
 * Chooses its clip at random on each enable; a muted or soundless effect still schedules its own
 * despawn.
 */
#include "game/combat/hit_effect.h"

#include "game/combat/combat_random.h"
#include "game/util/sound_manager.h"
#include "platform/fps/fps_hooks.h"

using namespace bb;

void HitEffect::OnEnable() {
  if (SceneManager::ActiveSceneName() == "Home") return;
  if (SoundManager::soundVolume != 0 && !m_HitSounds.empty())
    SoundManager::PlaySound(RandomClip(m_HitSounds), transform());
  FpsDespawn(gameObject(), m_HitEffectLifeTime);
}
