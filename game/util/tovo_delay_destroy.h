#pragma once
// Destroys its object after a random delay, and plays a sound at it after a
// fixed delay; both on the framework's one-shot timer (game time).
#include "game/util/sound_manager.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/component.h"

class Tovo_DelayDestroy : public bb::Component {
 public:
  bool delayDestroy_b = false;
  float MinDestroyDelay = 0;
  float MaxDestroyDelay = 0;
  float PlaySoundDelay = 0;
  bb::AudioClipPtr deathSound;
  bb::Ref<SoundManager> tovo_SoundManager;

  void DestroyObj();
  void PlaySound();
  // Cached, else the SoundManager of the object tagged "Tovo_SoundManager".
  SoundManager* Tovo_SoundManager();

  void Start() override;
};
