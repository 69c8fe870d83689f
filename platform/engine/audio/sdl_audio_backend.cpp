#include <SDL.h>

#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/core/log.h"

namespace bb {

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystemInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::OpenDevice(int sampleRate) {
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) return false;
  rate_ = have.freq;
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = std::string("sdl:") + (d ? d : "?");
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudioBackend::Open(int sampleRate) {
  if (device_) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) subsystemInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if ((SDL_WasInit(SDL_INIT_AUDIO) != 0) && OpenDevice(sampleRate)) return true;
  // A machine without sound plays silent. SDL's audio is left running without a device rather than
  // restarted on its "dummy" driver: stopping it waits for ALSA's device watch (up to 0.1 s, at start).
  Debug::LogWarning(std::string("Audio: no sound device (") + SDL_GetError() + ")");
  subsystemInit_ = false;
  return false;
}

void SdlAudioBackend::Queue(const float* stereo, int frames) {
  if (!device_ || frames <= 0) return;
  // Keep latency bounded: drop a frame's audio rather than fall behind.
  uint32_t maxBytes = static_cast<uint32_t>(rate_ / 5) * 2 * sizeof(float);
  if (SDL_GetQueuedAudioSize(device_) > maxBytes) return;
  SDL_QueueAudio(device_, stereo, static_cast<uint32_t>(frames) * 2 * sizeof(float));
  framesQueued_ += static_cast<uint64_t>(frames);
}

}  // namespace bb
