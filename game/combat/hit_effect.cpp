#include "game/combat/hit_effect.h"

#include "game/util/sound_manager.h"
#include "platform/fps/fps_hooks.h"

using namespace bb;

void HitEffect::OnEnable() {
  if (SceneManager::ActiveSceneName() == "Home") return;
  if (SoundManager::soundVolume != 0 && !m_HitSounds.empty()) {
    int i = Random::RangeIntExclusive(0, static_cast<int>(m_HitSounds.size()));
    SoundManager::PlaySound(m_HitSounds[static_cast<size_t>(i)], transform());
  }
  FpsDespawn(gameObject(), m_HitEffectLifeTime);
}
