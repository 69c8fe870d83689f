#include "game/util/home_music.h"

#include "game/util/sound_manager.h"

void HomeMusicBase::Start() {
  if (BGMusicAudioSource) BGMusicAudioSource->volume = SoundManager::soundVolume * SoundManager::musicVolume;
  Invoke(
      "PlayBGMusic", [this] { PlayBGMusic(); }, 1.5f);
}

void HomeMusicBase::PlayBGMusic() {
  if (BGMusicAudioSource) BGMusicAudioSource->Play();
}
