#pragma once
// The audio service: advances every playing source each frame (unscaled time)
// and, when the backend takes samples, mixes them listener-relative.
#include <memory>
#include <vector>

#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/core/world.h"

namespace bb {

class AudioSource;
class AudioListener;

class AudioMixer : public WorldService {
 public:
  AudioMixer();
  ~AudioMixer() override;

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Switches to the SDL backend; stays on the null one when no device opens.
  bool UseSdlBackend(int sampleRate = 44100);
  AudioBackend& backend() { return *backend_; }

  void AddSource(AudioSource* s);
  void RemoveSource(AudioSource* s);
  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);
  AudioListener* listener() const;

  // Mixes `frames` stereo frames from the sources' current play positions (adds into out).
  void Render(float* stereoOut, int frames, int sampleRate) const;
  void OnAnimate() override;

 private:
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<float> buffer_;
  double frameCarry_ = 0;
  bool iterating_ = false;
};

}  // namespace bb
