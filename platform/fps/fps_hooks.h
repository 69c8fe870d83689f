#pragma once
// What the game plugs into the framework when it builds a scene: where copies
// of templates come from (its pools), how sounds are played (its sound
// manager), and the aim and ammunition calls of the player's shooting. Every
// hook is optional; unset ones fall back to plain engine behaviour.
#include <functional>
#include <string>

#include "platform/engine/core/engine.h"

namespace bb {

// A sound as the framework names it; the sound hook resolves it. Empty: none.
using SoundClip = std::string;

struct FpsHooks : WorldService {
  // A copy of `t` at a pose (pooled by the game). Unset: Instantiate.
  std::function<GameObject*(const Template* t, Vector3 position, Quaternion rotation, Transform* parent)> spawn;
  // Gives a copy back after `delay` game seconds. Unset: Destroy.
  std::function<void(GameObject* obj, float delay)> despawn;
  // Flat sound after `delay` seconds. Unset: silent.
  std::function<void(const SoundClip& clip, float delay)> playSound;
  // Sound at a world position. Unset: silent.
  std::function<void(const SoundClip& clip, Vector3 position)> playSoundAt;
  // Rotation of a shot leaving `firePosition`. Unset: the spawn point's rotation.
  std::function<Quaternion(Vector3 firePosition)> aimRotation;
  // Where a shot leaves from, given the muzzle (a muzzle inside a wall, say). Unset: the muzzle.
  std::function<Vector3(Vector3 muzzle)> firePosition;
  // The trigger was pulled with an empty magazine.
  std::function<void()> onDryFire;
  // A shot left the current magazine empty.
  std::function<void()> onEmptyAfterShot;

  static FpsHooks& Get() { return World::Current().Service<FpsHooks>(); }
};

GameObject* FpsSpawn(const Template* t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void FpsDespawn(GameObject* obj, float delay = 0);
void FpsPlaySound(const SoundClip& clip, float delay = 0);
void FpsPlaySoundAt(const SoundClip& clip, Vector3 position);
// One clip of a list at random; empty when the list is.
SoundClip PickSound(const std::vector<SoundClip>& clips);

}  // namespace bb
