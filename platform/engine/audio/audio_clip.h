#pragma once
// Mono float samples at a sample rate; shared by every source that plays it.
#include <memory>
#include <string>
#include <vector>

namespace bb {

struct AudioClip {
  std::string name;
  int frequency = 44100;       // samples per second
  std::vector<float> samples;  // mono, in [-1, 1]
  int samplesCount() const { return static_cast<int>(samples.size()); }
  float length() const {
    return frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0.0f;
  }

  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int frequency = 44100);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace bb
