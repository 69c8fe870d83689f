#pragma once
// Every short sound of the game: played on a pooled emitter, flat or at a
// point, optionally after a delay, and handed back to the pool when its clip
// has finished. One process-wide instance that survives scene loads.
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"

class SoundManager : public bb::Component {
 public:
  bb::AudioClipPtr btnSound;
  bb::AudioClipPtr warningSOund;
  bb::AudioClipPtr getMoneySound;
  bb::AudioClipPtr getDiamondSound;
  bb::AudioClipPtr getWeaponSound;
  bb::AudioClipPtr unlockSound;
  bb::AudioClipPtr levelUpSound;
  bb::AudioClipPtr jumpSound;
  bb::AudioClipPtr crouchSound;
  bb::AudioClipPtr lowHealthSound;
  bb::AudioClipPtr lowTimeSound;
  bb::AudioClipPtr timeIsRunOutSound;
  const bb::Template* audioSourceTemplate = nullptr;  // carries an AudioSource

  static inline float soundVolume = 1;
  // The player's options on top of `soundVolume` (the master volume): every short sound is scaled by
  // `effectsVolume`, the scenes' music by `musicVolume`. Both are 1 unless the player changed them.
  static inline float effectsVolume = 1;
  static inline float musicVolume = 1;
  static inline bool isMute = false;
  static inline bb::Ref<SoundManager> Instance;

  static void PlayBtnSound();
  static void PlayWarningSound();
  static void PlayGetMoneySound();
  static void PlayGetDiamondSound();
  static void PlayGetWeaponSound();
  static void PlayUnlockSound();
  static void PlayLevelUpSound();
  static void PlayJumpSound();
  static void PlayCrouchSound();
  static void PlayLowHealthSound();
  static void PlayLowTimeSound();
  static void PlayTimeRunOutSound();

  static void PlaySound(const bb::AudioClipPtr& sound);
  static void PlaySound(const bb::AudioClipPtr& sound, float volume);
  static void PlaySound(const bb::AudioClipPtr& sound, float volume, float delay);
  static void PlaySound(const bb::AudioClipPtr& sound, bb::Transform* pos);
  static void PlaySound(const bb::AudioClipPtr& sound, float volume, bb::Transform* pos);
  static void PlaySound(const bb::AudioClipPtr& sound, bb::Transform* pos, float delay);
  static void PlaySound(const bb::AudioClipPtr& sound, float volume, bb::Transform* pos, float delay);

  // `pos` null: flat. Its position is read once; the sound does not follow it.
  void PlaySoundInternal(const bb::AudioClipPtr& sound, float volume, bb::Transform* pos, float delay);

  // Fills every clip field that the scene left empty with a synthesized clip.
  void UseSynthClips();

  void Awake() override;
};

// The sound emitter template "audioSourceTemplate": one AudioSource that
// waits to be played (it does not start by itself when enabled).
const bb::Template* SoundEmitterTemplate();
