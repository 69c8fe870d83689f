/*
 * Fires the gun by checking its timing, spending a round, spawning projectiles and then setting
 * off the kick, flash, sound and shell. TryFire asks CanFireNow first and hands each Launch the
 * same pose, taken once from FirePosition and FireRotation, which FpsHooks can override. Refresh
 * supplies the muzzle and shell points on waking and on each enable; where a point is unset, the
 * gun's own transform stands in.
 */
#include "platform/fps/weapon_shooter.h"

#include "platform/fps/player_controller.h"

#include <cctype>

#include "platform/fps/inventory.h"
#include "platform/fps/messages.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"
#include "platform/fps/weapon_reloader.h"

namespace bb {

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts are needed because std::tolower is undefined for negative char values other than
  // EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

Transform* FindChildByNameIgnoreCase(Transform* root, std::string_view name) {
  if (!root) return nullptr;
  for (Transform* c : root->children()) {
    // An inactive child is skipped with its whole subtree, so a muzzle inside a hidden model is
    // not picked.
    if (!c->gameObject()->activeSelf()) continue;
    if (SameIgnoringCase(c->gameObject()->name, name)) return c;
    // A match deep below an earlier child wins over a direct child that comes later.
    if (Transform* deeper = FindChildByNameIgnoreCase(c, name)) return deeper;
  }
  return nullptr;
}

void WeaponShooter::Refresh() {
  Transform* muzzle = FindChildByNameIgnoreCase(transform(), "muzzle");
  projectileSpawnPoint = muzzle ? muzzle : transform();
  Transform* shell = FindChildByNameIgnoreCase(transform(), "shell");
  shellEjectPoint = shell ? shell : projectileSpawnPoint.get();
}

Vector3 WeaponShooter::FirePosition() const {
  const Vector3 muzzle = projectileSpawnPoint ? projectileSpawnPoint->position() : transform()->position();
  auto& hooks = FpsHooks::Get();
  return hooks.firePosition ? hooks.firePosition(muzzle) : muzzle;
}

Quaternion WeaponShooter::FireRotation() const {
  auto& hooks = FpsHooks::Get();
  // The hook receives the position after firePosition has adjusted it, so the aim is worked out
  // from where the projectile starts.
  if (hooks.aimRotation) return hooks.aimRotation(FirePosition());
  return projectileSpawnPoint ? projectileSpawnPoint->rotation() : transform()->rotation();
}

bool WeaponShooter::CanFireNow() const {
  if (!isActiveAndEnabled() || Time::timeD < nextShotAt_) return false;
  auto* weapon = GetComponent<Weapon>();
  auto* handler = weapon ? weapon->handler() : nullptr;
  // The block belongs to the handler and carries over to another gun after a switch, while the
  // reloading check covers the rest of this gun's reload, such as the second half of a 1 second
  // reload with a 0.5 second block.
  if (handler && handler->AttackBlocked()) return false;
  auto* reloader = GetComponent<WeaponReloader>();
  return !(reloader && reloader->isReloading());
}

bool WeaponShooter::TryFire() {
  if (!CanFireNow()) return false;
  // Set before the ammunition check, so an empty gun with the trigger held also clicks no faster
  // than its firing rate.
  nextShotAt_ = Time::timeD + projectileFiringRate;

  auto* weapon = GetComponent<Weapon>();
  UnitBank* bank = weapon && weapon->itemType ? weapon->bank() : nullptr;
  Inventory* inv = weapon ? weapon->inventory() : nullptr;
  auto& hooks = FpsHooks::Get();
  // Asked once per shot, whatever projectileCount is. A weapon without an itemType skips the check
  // and does not run dry.
  if (weapon && weapon->itemType && !(bank && inv && inv->TryUseUnit(*bank))) {
    FpsPlaySound(dryFireSound);
    if (hooks.onDryFire) hooks.onDryFire();
    return false;
  }

  Vector3 pos = FirePosition();
  Quaternion rot = FireRotation();
  for (int i = 0; i < projectileCount; ++i) Launch(pos, rot);
  ++shotsFired_;
  lastShotAt_ = Time::timeD;
  if (kickDegrees > 0)
    if (auto* controller = GetComponentInParent<PlayerController>()) controller->Kick(kickDegrees);
  // The muzzle's flash (and its light) blinks.
  if (projectileSpawnPoint) projectileSpawnPoint->gameObject()->SendMessage(msg::Shoot);
  FpsPlaySound(fireSound);
  if (shellTemplate) {
    Transform* eject = shellEjectPoint ? shellEjectPoint.get() : transform();
    if (GameObject* shell = FpsSpawn(shellTemplate, eject->position(), eject->rotation(), nullptr))
      FpsDespawn(shell, shellLifetime);
  }
  // Checked after the shot, so the round that empties the magazine runs this hook; the next
  // attempt without a refill takes the dry-fire path above.
  if (bank && bank->count <= 0 && hooks.onEmptyAfterShot) hooks.onEmptyAfterShot();
  return true;
}

void WeaponShooter::Launch(Vector3 position, Quaternion rotation) {
  GameObject* p = FpsSpawn(projectileTemplate, position, rotation, nullptr);
  if (!p) return;
  Transform* source = projectileSourceIsRoot ? transform()->root() : transform();
  p->SendMessage(msg::SetSource, Ref<Transform>(source));
  p->transform()->SetLocalScale(Vector3::one() * projectileScale);
  if (projectileSpread > 0) {
    // Each projectile rolls its own two angles. A spread of 3 turns it up to 3 degrees either way
    // on each axis, so the pattern is square and not round.
    float sx = Random::RangeFloat(-projectileSpread, projectileSpread);
    float sy = Random::RangeFloat(-projectileSpread, projectileSpread);
    p->transform()->SetRotation(p->transform()->rotation() * Quaternion::Euler(sx, sy, 0));
  }
  p->SendMessage(msg::OnMessage_CanFire);
}

}  // namespace bb
