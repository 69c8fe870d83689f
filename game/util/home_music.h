#pragma once
// Home-scene music: the scene's music source at the global volume, played
// 1.5 s after the component starts. The two home components behave alike.
// The source follows the master and music volumes while it plays, so a change
// on the options panel is heard at once.
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/component.h"

class HomeMusicBase : public bb::Component {
 public:
  bb::Ref<bb::AudioSource> BGMusicAudioSource;
  void Start() override;
  void Update() override;
  void PlayBGMusic();
};

class Tovo_HomeBGSound : public HomeMusicBase {};
class Tovo_HomeMusicManager : public HomeMusicBase {};
