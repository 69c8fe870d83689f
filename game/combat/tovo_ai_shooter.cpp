/*
 * Fires projectiles and a muzzle flash for an enemy, either on a "Fire" message or through the
 * rate-limited TryFire_b. Both paths end in Fire, which sets the next allowed time, so a shot
 * fired by message also holds back TryFire_b. The flash object is made once, then moved and
 * triggered again for each shot.
 */
#include "game/combat/tovo_ai_shooter.h"

#include "game/util/sound_manager.h"
#include "game/util/tovo_utility.h"
#include "platform/fps/messages.h"

using namespace bb;

void Tovo_AIShooter::OnMessage(std::string_view message, const MessageArg& /*arg*/) {
  if (message == msg::Fire) Fire();
}

bool Tovo_AIShooter::IsCanFire_b() const { return Time::time >= m_NextAllowedFireTime; }

bool Tovo_AIShooter::TryFire_b() {
  if (!IsCanFire_b()) return false;
  Fire();
  return true;
}

Transform* Tovo_AIShooter::ProjectileSpawnPoint() {
  if (m_ProjectileSpawnPoint) m_ProjectileSpawnPoint->SetRotation(transform()->rotation());
  return m_ProjectileSpawnPoint.get();
}

GameObject* Tovo_AIShooter::MuzzleFlash() {
  if (!m_MuzzleFlash && MuzzleFlashTemplate && m_ProjectileSpawnPoint) {
    Transform* at = m_MuzzlePoint ? m_MuzzlePoint.get() : m_ProjectileSpawnPoint.get();
    if (GameObject* flash =
            Tovo_Utility::Instantiate(MuzzleFlashTemplate, at->position(), Quaternion::identity(), at)) {
      flash->name = gameObject()->name + "MuzzleFlash";
      m_MuzzleFlash = flash;
    }
  }
  return m_MuzzleFlash.get();
}

void Tovo_AIShooter::Fire() {
  // A shot at 10.0 s with a rate of 0.3 lets TryFire_b fire again from 10.3 s.
  m_NextAllowedFireTime = Time::time + ProjectileFiringRate;
  if (FireSound) SoundManager::PlaySound(FireSound, transform());

  Transform* spawn = ProjectileSpawnPoint();
  if (ProjectileTemplate && spawn) {
    // ProjectileCount is a float, and a fraction adds a whole projectile: 1 gives one pass, 2.5
    // gives three, 0 gives none.
    for (int i = 1; static_cast<float>(i - 1) < ProjectileCount; ++i) {
      GameObject* p = Tovo_Utility::Instantiate(ProjectileTemplate, spawn->position(), spawn->rotation(), spawn);
      if (!p) continue;
      // Who fired: the transform above the spawn point. Pooled copies hang
      // below the spawn point; plain copies have no parent, so ask the spawn
      // point itself instead of losing the source.
      Transform* holder = p->transform()->parent();
      Transform* source = holder ? holder->parent() : spawn->parent();
      p->SendMessage(msg::SetSource, Ref<Transform>(source));
      // The roll must come before the spread turn. The turn is about the projectile's own, already
      // rolled axis, so shots scatter all around the aim line instead of in a flat fan.
      p->transform()->Rotate({0, 0, static_cast<float>(Random::RangeInt(0, 359))}, Space::Self);
      p->transform()->Rotate({0, Random::RangeFloat(-ProjectileSpread, ProjectileSpread), 0}, Space::Self);
    }
  }

  if (GameObject* flash = MuzzleFlash()) {
    // Placed again for each shot, as the muzzle may have moved since the flash was created.
    Transform* at = m_MuzzlePoint ? m_MuzzlePoint.get() : spawn;
    if (at) flash->transform()->SetPositionAndRotation(at->position(), at->rotation());
    flash->SendMessage(msg::Shoot);
  }
}
