#pragma once
// Level ambience: from 2 s after the start, a new random clip every 8 s.
// The clip playing follows the master and music volumes, so a change on the
// options panel is heard at once.
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/component.h"

class Tovo_LevelBGSound : public bb::Component {
 public:
  bb::Ref<bb::AudioSource> BGMusicAudioSource;
  std::vector<bb::AudioClipPtr> LevelBGSounds;

  void Start() override;
  void Update() override;
  void PlayMusic();

 private:
  bb::Routine PlayLevelBGMusic();
  float share_ = 1;  // the clip's volume as a part of master × music
};
