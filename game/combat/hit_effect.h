#pragma once
// An impact effect: one of its sounds at its position when it appears (unless
// the game is muted), then it goes away after its lifetime.
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"

class HitEffect : public bb::Component {
 public:
  std::vector<bb::AudioClipPtr> m_HitSounds;
  float m_HitEffectLifeTime = 1;

  void OnEnable() override;
};
