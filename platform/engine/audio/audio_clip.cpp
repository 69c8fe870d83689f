/*
 * Takes over the given name and samples as a shared clip, with any frequency of zero or less
 * becoming 44100.
 */
#include "platform/engine/audio/audio_clip.h"

namespace bb {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->samples = std::move(samples);
  c->frequency = frequency > 0 ? frequency : 44100;
  return c;
}

}  // namespace bb
