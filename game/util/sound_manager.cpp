/*
 * Plays short clips on emitters borrowed from MyPoolManager. The static calls forward to the one
 * live instance and do nothing without it; they all end in PlaySoundInternal, which scales the
 * volume, spawns an emitter, sets it up, plays it now or from a coroutine, and books its return to
 * the pool. Awake must have claimed Instance, and the template and the pool must be there, before
 * a sound can be heard.
 */
#include "game/util/sound_manager.h"

#include "game/util/delay_to_invoke.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_synth.h"

using namespace bb;

namespace {
// Takes a pointer to member so that the clip is read only once an instance is known to exist.
void PlayField(AudioClipPtr SoundManager::*field) {
  if (SoundManager* sm = SoundManager::Instance.get())
    sm->PlaySoundInternal(sm->*field, SoundManager::soundVolume, nullptr, 0);
}
void Play(const AudioClipPtr& sound, float volume, Transform* pos, float delay) {
  if (SoundManager* sm = SoundManager::Instance.get()) sm->PlaySoundInternal(sound, volume, pos, delay);
}
}  // namespace

void SoundManager::Awake() {
  // A second copy removes its whole object and returns before it can replace the first as
  // Instance.
  if (Instance && Instance.get() != this) {
    bb::Destroy(gameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void SoundManager::PlayBtnSound() { PlayField(&SoundManager::btnSound); }
void SoundManager::PlayWarningSound() { PlayField(&SoundManager::warningSOund); }
void SoundManager::PlayGetMoneySound() { PlayField(&SoundManager::getMoneySound); }
void SoundManager::PlayGetDiamondSound() { PlayField(&SoundManager::getDiamondSound); }
void SoundManager::PlayGetWeaponSound() { PlayField(&SoundManager::getWeaponSound); }
void SoundManager::PlayUnlockSound() { PlayField(&SoundManager::unlockSound); }
void SoundManager::PlayLevelUpSound() { PlayField(&SoundManager::levelUpSound); }
void SoundManager::PlayJumpSound() { PlayField(&SoundManager::jumpSound); }
void SoundManager::PlayCrouchSound() { PlayField(&SoundManager::crouchSound); }
void SoundManager::PlayLowHealthSound() { PlayField(&SoundManager::lowHealthSound); }
void SoundManager::PlayLowTimeSound() { PlayField(&SoundManager::lowTimeSound); }
void SoundManager::PlayTimeRunOutSound() { PlayField(&SoundManager::timeIsRunOutSound); }

// The overloads without a volume use soundVolume. A volume passed in replaces it, so such a caller
// has to work the master volume in itself; the effects volume is applied to both kinds later.
void SoundManager::PlaySound(const AudioClipPtr& sound) { Play(sound, soundVolume, nullptr, 0); }
void SoundManager::PlaySound(const AudioClipPtr& sound, float volume) { Play(sound, volume, nullptr, 0); }
void SoundManager::PlaySound(const AudioClipPtr& sound, float volume, float delay) {
  Play(sound, volume, nullptr, delay);
}
void SoundManager::PlaySound(const AudioClipPtr& sound, Transform* pos) { Play(sound, soundVolume, pos, 0); }
void SoundManager::PlaySound(const AudioClipPtr& sound, float volume, Transform* pos) { Play(sound, volume, pos, 0); }
void SoundManager::PlaySound(const AudioClipPtr& sound, Transform* pos, float delay) {
  Play(sound, soundVolume, pos, delay);
}
void SoundManager::PlaySound(const AudioClipPtr& sound, float volume, Transform* pos, float delay) {
  Play(sound, volume, pos, delay);
}

void SoundManager::PlaySoundInternal(const AudioClipPtr& sound, float volume, Transform* pos, float delay) {
  volume *= effectsVolume;  // the player's effects option (1 unless changed)
  // Checked after the scaling and before the spawn, so a silent sound takes no emitter: 0.5 with
  // the effects at 0 stops here, with the effects at 0.4 it plays at 0.2.
  if (volume <= 0 || isMute || !sound) return;
  MyPoolManager* pm = MyPoolManager::Instance();
  if (!pm) return;  // sounds live in the pool; without one there is nowhere to play
  Transform* poolT = pm->transform();
  const Vector3 at = pos ? pos->position() : poolT->position();
  GameObject* go = MyPoolManager::Spawn(audioSourceTemplate, at, Quaternion::identity(), poolT);
  if (!go) return;
  auto* src = go->GetComponent<AudioSource>();
  if (!src) {
    Debug::LogWarning("SoundManager: the sound template has no AudioSource");
    // Hands the unusable emitter straight back, as no later step would return it.
    MyPoolManager::Despawn(go);
    return;
  }
  src->Stop();  // a source that plays when enabled must not sound before its delay
  src->clip = sound;
  // Emitters are reused, so both branches set the blend; otherwise a flat sound could inherit the
  // 1 of an earlier sound placed at a point.
  if (pos) {
    src->spatialBlend = 1;
    src->minDistance = 5;
    src->maxDistance = 15;
  } else {
    src->spatialBlend = 0;
  }
  src->volume = volume;
  const float length = sound->length();
  if (delay != 0) {
    // Handles instead of raw pointers, because the emitter may be destroyed during the delay; the
    // callback then does nothing.
    Ref<GameObject> obj = go;
    Ref<AudioSource> source = src;
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(
        [obj, source, length] {
          if (!obj || !source) return;
          source->Play();
          MyPoolManager::Despawn(obj.get(), length);
        },
        delay));
    // The return to the pool is booked by the callback, counted from the real start: a delay of 2
    // s and a clip of 1.5 s keep the emitter out for 3.5 s.
    return;
  }
  src->Play();
  MyPoolManager::Despawn(go, length);
}

void SoundManager::UseSynthClips() {
  auto fill = [](AudioClipPtr& field, AudioClipPtr (*make)()) {
    // The maker runs only for an empty field, so clips set by the scene win and a second call
    // changes nothing.
    if (!field) field = make();
  };
  fill(btnSound, &AudioSynth::Click);
  fill(warningSOund, &AudioSynth::Warning);
  fill(getMoneySound, &AudioSynth::PickUp);
  // Tone needs arguments, so it is wrapped in a lambda without captures, which converts to the
  // plain function pointer that fill takes.
  fill(getDiamondSound, [] { return AudioSynth::Tone("getDiamond", 1320, 0.2f); });
  fill(getWeaponSound, &AudioSynth::Reload);
  fill(unlockSound, &AudioSynth::UnlockJingle);
  fill(levelUpSound, [] { return AudioSynth::Tone("levelUp", 660, 0.35f); });
  fill(jumpSound, &AudioSynth::Footstep);
  fill(crouchSound, &AudioSynth::Footstep);
  fill(lowHealthSound, &AudioSynth::LowHealthBeep);
  fill(lowTimeSound, &AudioSynth::Beep);
  fill(timeIsRunOutSound, &AudioSynth::Warning);
}

const Template* SoundEmitterTemplate() {
  // Looking it up first lets repeated calls share one registered template.
  if (const Template* t = Templates::Find("audioSourceTemplate")) return t;
  return Templates::Register("audioSourceTemplate", [](GameObject& root) {
    auto* src = root.AddComponent<AudioSource>();
    src->playOnAwake = false;
  });
}
