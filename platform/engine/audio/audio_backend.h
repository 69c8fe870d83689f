#pragma once
// Where mixed sound goes. The null backend drops it (headless runs); the SDL
// backend queues it to a device, falling back to SDL's "dummy" driver.
#include <cstdint>
#include <memory>
#include <string>

namespace bb {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // False: the mixer only keeps play time and skips mixing.
  virtual bool wantsSamples() const { return false; }
  virtual int sampleRate() const { return 44100; }
  // Interleaved stereo frames.
  virtual void Queue(const float* stereo, int frames) {
    (void)stereo;
    (void)frames;
  }
};

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
};

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  // Opens the default device; false when there is none (SDL's audio is then left running, unused).
  bool Open(int sampleRate = 44100);
  const char* name() const override { return driver_.c_str(); }
  bool wantsSamples() const override { return device_ != 0; }
  int sampleRate() const override { return rate_; }
  void Queue(const float* stereo, int frames) override;
  uint64_t framesQueued() const { return framesQueued_; }

 private:
  bool OpenDevice(int sampleRate);
  uint32_t device_ = 0;
  int rate_ = 44100;
  bool subsystemInit_ = false;
  std::string driver_ = "sdl";
  uint64_t framesQueued_ = 0;
};

}  // namespace bb
