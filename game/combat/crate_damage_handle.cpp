/*
 * Turns "Damage" messages into health loss and, at zero, runs the crate's break-up, which ends
 * with its return to the pool.
 */
#include "game/combat/crate_damage_handle.h"

#include "game/combat/bullet_holes.h"
#include "game/combat/combat_random.h"
#include "game/util/my_pool_manager.h"
#include "game/util/sound_manager.h"
#include "platform/fps/messages.h"

using namespace bb;

// A pooled crate is enabled again on reuse, so its health is refilled here, except in the "Home"
// scene.
void CrateDamageHandle::OnEnable() {
  if (SceneManager::ActiveSceneName() != "Home") currentHealth = maxHealth;
}

void CrateDamageHandle::OnMessage(std::string_view message, const MessageArg& arg) {
  if (message != msg::Damage) return;
  // A float amount is cut toward zero, 12.9 to 12; other argument types are ignored.
  if (const int* d = ArgInt(arg))
    Damage(*d);
  else if (const float* f = ArgFloat(arg))
    Damage(static_cast<int>(*f));
}

void CrateDamageHandle::Damage(int damage) {
  if (!enabled() || !gameObject()->activeSelf() || currentHealth <= 0) return;
  currentHealth -= RandomisedDamage(damage);
  if (currentHealth > 0) {
    gameObject()->SendMessage(msg::DoDamageMessage);
    if (!damageSounds.empty()) SoundManager::PlaySound(RandomClip(damageSounds));
    return;
  }
  // Set before the message goes out, so a handler that deals damage again is turned away by the
  // check at the top.
  currentHealth = 0;
  gameObject()->SendMessage(msg::DoDieMessage);
  if (!deathSounds.empty()) SoundManager::PlaySound(RandomClip(deathSounds), transform());
  if (BulletHoles::Instance) BulletHoles::Instance->ClearOn(*transform());
  const Vector3 pos = transform()->position();
  const Quaternion rot = transform()->rotation();
  for (const Template* t : deathSpawnObjects)
    if (t) MyPoolManager::Spawn(t, pos, rot);
  // Comes last, since the steps above still need the crate's place and rotation.
  MyPoolManager::Despawn(gameObject());
}
