#pragma once
// Level ambience: from 2 s after the start, a new random clip every 8 s.
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/component.h"

class Tovo_LevelBGSound : public bb::Component {
 public:
  bb::Ref<bb::AudioSource> BGMusicAudioSource;
  std::vector<bb::AudioClipPtr> LevelBGSounds;

  void Start() override;
  void PlayMusic();

 private:
  bb::Routine PlayLevelBGMusic();
};
