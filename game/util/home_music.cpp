/*
 * Sets the source's volume once before the delayed start of playback, then again on every update,
 * skipping a missing source.
 */
#include "game/util/home_music.h"

#include "game/util/sound_manager.h"

void HomeMusicBase::Start() {
  Update();
  Invoke(
      "PlayBGMusic", [this] { PlayBGMusic(); }, 1.5f);
}

void HomeMusicBase::PlayBGMusic() {
  if (BGMusicAudioSource) BGMusicAudioSource->Play();
}

void HomeMusicBase::Update() {
  if (BGMusicAudioSource) BGMusicAudioSource->volume = SoundManager::soundVolume * SoundManager::musicVolume;
}
