#include "game/util/tovo_level_bg_sound.h"

#include "game/util/player_options.h"
#include "game/util/sound_manager.h"
#include "platform/engine/core/random.h"

using namespace bb;

void Tovo_LevelBGSound::Start() {
  Invoke(
      "PlayMusic", [this] { PlayMusic(); }, 2.0f);
}

void Tovo_LevelBGSound::Update() {
  if (BGMusicAudioSource && BGMusicAudioSource->isPlaying())
    BGMusicAudioSource->volume = share_ * SoundManager::soundVolume * SoundManager::musicVolume;
}

void Tovo_LevelBGSound::PlayMusic() { StartCoroutine(PlayLevelBGMusic(), "PlayLevelBGMusic"); }

Routine Tovo_LevelBGSound::PlayLevelBGMusic() {
  for (;;) {
    // A silent game ends the ambience for the level; the player's mute or volumes at 0 only silence
    // it, so it comes back when they are undone.
    const bool playerSilenced = PlayerOptions::muted || PlayerOptions::masterVolume == 0;
    if (SoundManager::soundVolume == 0 && !playerSilenced) co_return;
    const float v = SoundManager::soundVolume * SoundManager::musicVolume;
    // No clips: nothing to play this pass, but keep the rhythm.
    if (!LevelBGSounds.empty() && BGMusicAudioSource && v > 0) {
      // Upper bound excluded: with two or more clips the last one is never chosen.
      const int n = static_cast<int>(LevelBGSounds.size());
      const int i = Random::RangeIntExclusive(0, n - 1);
      BGMusicAudioSource->clip = LevelBGSounds[static_cast<size_t>(i)];
      BGMusicAudioSource->volume = v > 0.5f ? Random::RangeFloat(v - 0.3f, v) : v;
      share_ = BGMusicAudioSource->volume / v;
      BGMusicAudioSource->loop = false;
      BGMusicAudioSource->Play();
    }
    co_await WaitForSeconds{8.0f};
  }
}
