/*
 * Holds a source's play state: the main clip with its time, pause and delay, and a list of
 * one-shots with positions of their own. The mixer reads it through CollectVoices and moves it on
 * through Advance, which also ends voices that reach their clip's length. Disabling stops
 * everything, so a source enabled again starts afresh.
 */
#include "platform/engine/audio/audio_source.h"

#include <cmath>

#include "platform/engine/audio/audio_mixer.h"

namespace bb {

namespace {
AudioMixer* Mixer() {
  auto* w = World::CurrentOrNull();
  return w ? &w->Service<AudioMixer>() : nullptr;
}
}  // namespace

void AudioSource::Play() {
  playing_ = clip != nullptr;
  paused_ = false;
  time_ = 0;
  delay_ = 0;
}

void AudioSource::PlayDelayed(float seconds) {
  Play();
  // Play resets the delay, so it must be set afterwards.
  delay_ = std::max(0.0f, seconds);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  delay_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot || oneShot->samples.empty()) return;
  oneShots_.push_back({std::move(oneShot), 0.0, volumeScale, false});
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::SetTime(float seconds) {
  // Without a clip the range is empty and the time becomes 0.
  float len = clip ? clip->length() : 0.0f;
  time_ = Mathf::Clamp(seconds, 0, len);
}

void AudioSource::CollectVoices(std::vector<Voice>& out) const {
  if (playing_ && !paused_ && delay_ <= 0 && clip) out.push_back({clip, time_, 1, loop});
  for (const auto& v : oneShots_) out.push_back(v);
}

void AudioSource::Advance(float dt) {
  if (dt <= 0) return;
  float rate = std::max(0.01f, pitch);
  if (playing_ && !paused_) {
    float t = dt;
    if (delay_ > 0) {
      // With 0.03 s of delay left and a step of 0.05 s, the clip starts within this step and moves
      // on by 0.02 s.
      float used = std::min(delay_, t);
      delay_ -= used;
      t -= used;
    }
    if (!clip) {
      playing_ = false;
    } else if (t > 0) {
      double len = clip->length();
      time_ += static_cast<double>(t) * rate;
      if (time_ >= len) {
        if (loop && len > 0) {
          // Keeps the overshoot: a 2 s clip at 2.1 s goes on from 0.1 s.
          time_ = std::fmod(time_, len);
        } else {
          playing_ = false;
          time_ = 0;
        }
      }
    }
  }
  // One-shots ignore pause and delay but follow the source's current pitch.
  for (auto& v : oneShots_) v.position += static_cast<double>(dt) * rate;
  std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip->length(); });
}

void AudioSource::OnEnable() {
  if (auto* m = Mixer()) m->AddSource(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* w = World::CurrentOrNull())
    if (auto* m = w->FindService<AudioMixer>()) m->RemoveSource(this);
}

}  // namespace bb
