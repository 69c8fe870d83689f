#pragma once
// AudioSource: plays a clip flat or at its position (linear roll-off between
// minDistance and maxDistance), plus overlapping one-shots. Play time runs on
// unscaled time, so pause panels keep their click sounds.
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/component.h"

namespace bb {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr c) : clip(std::move(c)) {}

  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;  // 0 flat, 1 fully positioned
  float minDistance = 1;
  float maxDistance = 500;
  float panStereo = 0;  // -1 left .. 1 right, for flat sounds
  bool loop = false;
  bool playOnAwake = true;  // plays at each enable, as pooled sound objects expect
  bool mute = false;

  void Play();
  void PlayDelayed(float seconds);
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  // Playing or waiting for a delayed start, the one-shots included.
  bool isPlaying() const;
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  // The mixer's side: one voice of this source.
  struct Voice {
    AudioClipPtr clip;
    double position = 0;  // seconds into the clip
    float volumeScale = 1;
    bool loop = false;
  };
  // Voices sounding now (the main clip first when it plays).
  void CollectVoices(std::vector<Voice>& out) const;
  void Advance(float unscaledDelta);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  float delay_ = 0;
  std::vector<Voice> oneShots_;
};

}  // namespace bb
