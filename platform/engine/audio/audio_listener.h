#pragma once
// The ears of the scene: usually on the main camera. The first active, enabled
// listener is the one the mixer uses; without one every sound plays flat.
#include "platform/engine/core/component.h"

namespace bb {

class AudioListener : public Component {
 public:
  static inline float volume = 1;  // master volume
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace bb
