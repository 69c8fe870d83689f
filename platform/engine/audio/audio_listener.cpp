/*
 * Keeps a listener registered with the mixer while it is enabled; disabling copes with a missing
 * world or mixer.
 */
#include "platform/engine/audio/audio_listener.h"

#include "platform/engine/audio/audio_mixer.h"

namespace bb {

void AudioListener::OnEnable() { World::Current().Service<AudioMixer>().AddListener(this); }

void AudioListener::OnDisable() {
  if (auto* w = World::CurrentOrNull())
    if (auto* m = w->FindService<AudioMixer>()) m->RemoveListener(this);
}

}  // namespace bb
