/*
 * Once a frame, OnAnimate turns the elapsed unscaled time into a number of stereo frames, lets
 * Render sum the voices of the enabled sources, clamps the sum and queues it on the backend, then
 * advances the play positions. Rendering comes first, so a block starts at the positions the
 * previous frame left behind. Sources and listeners are held as raw pointers, so each must be
 * removed before it is destroyed.
 */
#include "platform/engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_spatial.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"

namespace bb {

AudioMixer::AudioMixer() : backend_(std::make_unique<NullAudioBackend>()) {}
AudioMixer::~AudioMixer() = default;

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // The carried fraction was counted at the old backend's sample rate.
  frameCarry_ = 0;
}

bool AudioMixer::UseSdlBackend(int sampleRate) {
  auto sdl = std::make_unique<SdlAudioBackend>();
  if (!sdl->Open(sampleRate)) return false;
  SetBackend(std::move(sdl));
  return true;
}

void AudioMixer::AddSource(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioMixer::RemoveSource(AudioSource* s) {
  for (auto& p : sources_)
    if (p == s) p = nullptr;
  // During the advance loop a removed source leaves a null slot, so the loop's indices stay valid;
  // OnAnimate erases the slots afterwards.
  if (!iterating_) std::erase(sources_, nullptr);
}
void AudioMixer::AddListener(AudioListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void AudioMixer::RemoveListener(AudioListener* l) { std::erase(listeners_, l); }
AudioListener* AudioMixer::listener() const {
  for (auto* l : listeners_)
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

void AudioMixer::Render(float* out, int frames, int sampleRate) const {
  if (frames <= 0 || sampleRate <= 0) return;
  AudioListener* l = listener();
  SpatialInput in;
  if (l) {
    in.hasListener = true;
    in.listenerPosition = l->transform()->position();
    in.listenerRight = l->transform()->right();
  }
  std::vector<AudioSource::Voice> voices;
  for (AudioSource* s : sources_) {
    if (!s || !s->isActiveAndEnabled() || s->mute) continue;
    voices.clear();
    s->CollectVoices(voices);
    if (voices.empty()) continue;
    in.volume = s->volume * AudioListener::volume;
    in.spatialBlend = s->spatialBlend;
    in.minDistance = s->minDistance;
    in.maxDistance = s->maxDistance;
    in.panStereo = s->panStereo;
    in.sourcePosition = s->transform()->position();
    StereoGain g = ComputeGain(in);
    if (g.left <= 0 && g.right <= 0) continue;
    for (const auto& v : voices) {
      const AudioClip& c = *v.clip;
      const int n = c.samplesCount();
      if (n == 0) continue;
      // Clip samples to move per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device
      // moves 0.5, so every second output lies halfway between two samples.
      double step = static_cast<double>(c.frequency) * std::max(0.01f, s->pitch) / sampleRate;
      double pos = v.position * c.frequency;
      float gl = g.left * v.volumeScale, gr = g.right * v.volumeScale;
      for (int i = 0; i < frames; ++i, pos += step) {
        if (pos >= n) {
          if (!v.loop) break;
          pos = std::fmod(pos, static_cast<double>(n));
        }
        auto i0 = static_cast<int>(pos);
        // After the last sample a looping voice blends into sample 0 and others blend with the
        // last sample itself, which keeps the index in range.
        int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        float f = static_cast<float>(pos - i0);
        float sample = c.samples[static_cast<size_t>(i0)] * (1 - f) + c.samples[static_cast<size_t>(i1)] * f;
        out[2 * i] += sample * gl;
        out[2 * i + 1] += sample * gr;
      }
    }
  }
}

void AudioMixer::OnAnimate() {
  float dt = Time::unscaledDeltaTime;
  if (backend_->wantsSamples() && dt > 0) {
    int rate = backend_->sampleRate();
    // At 44100 Hz a step of 0.0167 s is 736.47 frames: 736 are mixed now and 0.47 is carried over,
    // so rounding does not build up.
    double exact = dt * rate + frameCarry_;
    int frames = static_cast<int>(exact);
    frameCarry_ = exact - frames;
    buffer_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    Render(buffer_.data(), frames, rate);
    for (float& x : buffer_) x = std::clamp(x, -1.0f, 1.0f);
    backend_->Queue(buffer_.data(), frames);
  }
  iterating_ = true;
  // The count is fixed beforehand, so a source appended meanwhile waits for the next frame.
  for (size_t i = 0, n = sources_.size(); i < n; ++i)
    if (AudioSource* s = sources_[i]) s->Advance(dt);
  iterating_ = false;
  std::erase(sources_, nullptr);
}

}  // namespace bb
