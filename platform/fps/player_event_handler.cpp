/*
 * Answers questions about the player and forwards requests by looking up the component on the same
 * object at each call. Nothing is cached, and a component may be absent: queries then give 0 or
 * false and commands do nothing.
 */
#include "platform/fps/player_event_handler.h"

#include "platform/fps/inventory.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_input.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"

namespace bb {

WeaponHandler* PlayerEventHandler::weapons() const { return GetComponent<WeaponHandler>(); }
Inventory* PlayerEventHandler::inventory() const { return GetComponent<Inventory>(); }
PlayerDamageHandler* PlayerEventHandler::damage() const { return GetComponent<PlayerDamageHandler>(); }
PlayerInput* PlayerEventHandler::input() const { return GetComponent<PlayerInput>(); }

int PlayerEventHandler::CurrentWeaponIndex() const {
  auto* w = weapons();
  return w ? w->currentWeaponIndex() : 0;
}

// The count comes from the current gun's bank, so 0 means an empty magazine, no gun drawn, a gun
// not held or one without an itemType.
int PlayerEventHandler::CurrentWeaponAmmoCount() const {
  auto* w = weapons();
  Weapon* cur = w ? w->CurrentWeapon() : nullptr;
  UnitBank* bank = cur ? cur->bank() : nullptr;
  return bank ? bank->count : 0;
}

// The reserve is looked up by unitType and not by gun, so guns sharing a unitType report the same
// number.
int PlayerEventHandler::CurrentWeaponClipCount() const {
  auto* w = weapons();
  Weapon* cur = w ? w->CurrentWeapon() : nullptr;
  auto* inv = inventory();
  if (!cur || !cur->itemType || !inv) return 0;
  return inv->GetUnitCount(cur->itemType->unitType);
}

float PlayerEventHandler::Health() const {
  auto* d = damage();
  return d ? d->currentHealth : 0;
}

float PlayerEventHandler::MaxHealth() const {
  auto* d = damage();
  return d ? d->maxHealth : 0;
}

// The value is clamped to 0..maxHealth but Die is not run, so setting 0 raises no PlayerDied and a
// dead player stays dead.
void PlayerEventHandler::SetHealth(float h) {
  if (auto* d = damage()) d->SetHealth(h);
}

bool PlayerEventHandler::NextWeapon() {
  auto* w = weapons();
  return w && w->NextWeapon();
}

bool PlayerEventHandler::StartReload() {
  auto* w = weapons();
  return w && w->StartReload();
}

// Clears only the dead flag; gameplay input and the inventory stay as Die left them.
void PlayerEventHandler::StopDeath() {
  if (auto* d = damage()) d->StopDeath();
}

void PlayerEventHandler::SetAllowGameplayInput(bool allow) {
  if (auto* i = input()) i->allowGameplayInput = allow;
}

bool PlayerEventHandler::isDead() const {
  auto* d = damage();
  return d && d->isDead();
}

}  // namespace bb
