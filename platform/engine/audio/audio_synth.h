#pragma once
// Procedurally synthesized clips, so the game has sounds without sample files.
// Deterministic: the noise comes from a fixed-seed generator of its own.
#include "platform/engine/audio/audio_clip.h"

namespace bb::AudioSynth {

inline constexpr int kRate = 22050;

AudioClipPtr Tone(std::string name, float hz, float seconds, float volume = 0.5f);
AudioClipPtr Click();
AudioClipPtr Beep();
AudioClipPtr Warning();
AudioClipPtr Shot();
AudioClipPtr DryFire();
AudioClipPtr Hit();
AudioClipPtr HeadShot();
AudioClipPtr CrateBreak();
AudioClipPtr LowHealthBeep();
AudioClipPtr UnlockJingle();
AudioClipPtr PickUp();
AudioClipPtr Reload();
AudioClipPtr Footstep();
AudioClipPtr AmbienceLoop(float seconds = 4.0f);
AudioClipPtr Music(float seconds = 8.0f);
// The home screen's tune: a slow arpeggio over a soft pad, a whole number of
// bars so that it loops without a seam.
AudioClipPtr HomeMusic();

}  // namespace bb::AudioSynth
