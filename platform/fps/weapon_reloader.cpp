/*
 * Runs a timed reload as a coroutine and fills the magazine at its end. TryStartReload checks that
 * a reload is possible, sets reloading_ and starts Reload, which waits, clears the flag and asks
 * the inventory for the refill. While set, the flag refuses a second start and also keeps the
 * shooter from firing.
 */
#include "platform/fps/weapon_reloader.h"

#include "platform/engine/anim/animator.h"
#include "platform/fps/inventory.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"

namespace bb {

bool WeaponReloader::TryStartReload() {
  if (!isActiveAndEnabled() || reloading_) return false;
  auto* weapon = GetComponent<Weapon>();
  if (!weapon || !weapon->itemType) return false;
  Inventory* inv = weapon->inventory();
  UnitBank* bank = weapon->bank();
  if (!inv || !inv->enabled() || !bank) return false;
  int capacity = bank->type->capacity;
  // A capacity of 0 or less has no full state, so only the reserve check below applies.
  if (capacity > 0 && bank->count >= capacity) return false;
  if (inv->GetUnitCount(bank->type->unitType) <= 0) return false;

  reloading_ = true;
  if (auto* h = weapon->handler()) h->BlockAttack(h->reloadAttackSleepDuration);
  FpsPlaySound(reloadSound);
  PlayReloadState();
  StartCoroutine(Reload(ReloadLength()), "Reload");
  return true;
}

void WeaponReloader::PlayReloadState() {
  auto* animator = GetComponent<Animator>();
  if (animator && animator->HasState(reloadState)) animator->Play(reloadState);
}

float WeaponReloader::reloadProgress() const {
  if (!reloading_ || length_ <= 0) return 0;
  // A 2 second reload started at 10.0 reads 0.25 at 10.5.
  return Mathf::Clamp01(static_cast<float>((Time::timeD - startedAt_) / length_));
}

Routine WeaponReloader::Reload(float seconds) {
  startedAt_ = Time::timeD;
  length_ = seconds;
  co_await WaitForSeconds{seconds};
  reloading_ = false;
  // Looked up again after the wait because the gun may have left the inventory meanwhile. Units
  // move only at this point, so a cancelled reload spends none.
  auto* weapon = GetComponent<Weapon>();
  Inventory* inv = weapon ? weapon->inventory() : nullptr;
  UnitBank* bank = weapon ? weapon->bank() : nullptr;
  if (inv && bank) inv->Refill(*bank);
}

}  // namespace bb
