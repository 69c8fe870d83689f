/*
 * Sends spawning, despawning and sound calls to the hooks held by the current world; without a
 * hook, objects go through Instantiate and Destroy, and sounds are dropped.
 */
#include "platform/fps/fps_hooks.h"

namespace bb {

GameObject* FpsSpawn(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!t) return nullptr;
  auto& h = FpsHooks::Get();
  if (h.spawn) return h.spawn(t, position, rotation, parent);
  return Instantiate(t, position, rotation, parent);
}

void FpsDespawn(GameObject* obj, float delay) {
  if (!obj) return;
  auto& h = FpsHooks::Get();
  if (h.despawn) {
    h.despawn(obj, delay);
    return;
  }
  Destroy(obj, delay);
}

void FpsPlaySound(const SoundClip& clip, float delay) {
  if (clip.empty()) return;
  auto& h = FpsHooks::Get();
  if (h.playSound) h.playSound(clip, delay);
}

void FpsPlaySoundAt(const SoundClip& clip, Vector3 position) {
  if (clip.empty()) return;
  auto& h = FpsHooks::Get();
  if (h.playSoundAt) h.playSoundAt(clip, position);
}

SoundClip PickSound(const std::vector<SoundClip>& clips) {
  if (clips.empty()) return {};
  // The upper bound is exclusive: three clips give an index from 0 to 2. An empty list has already
  // returned, as it has no valid index.
  return clips[static_cast<size_t>(Random::RangeIntExclusive(0, static_cast<int>(clips.size())))];
}

}  // namespace bb
