/*
 * Keeps the player's guns in a list and switches between them by deactivating one object and
 * activating another. Update polls PlayerInput and passes its commands to NextWeapon, StartReload
 * and TryFire; the last two delegate to components on the current gun. Since current_ is a
 * position in weapons_, its meaning depends on the order Refresh finds.
 */
#include "platform/fps/weapon_handler.h"

#include <algorithm>

#include "platform/fps/player_input.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_reloader.h"
#include "platform/fps/weapon_shooter.h"

namespace bb {

void WeaponHandler::Awake() { Refresh(); }

void WeaponHandler::Refresh() {
  weapons_.clear();
  for (Weapon* w : GetComponentsInChildren<Weapon>(true)) weapons_.emplace_back(w);
  Weapon* cur = nullptr;
  if (current_ > 0 && current_ <= static_cast<int>(weapons_.size())) cur = weapons_[current_ - 1].get();
  for (auto& w : weapons_)
    if (w && w.get() != cur) w->gameObject()->SetActive(false);
}

Weapon* WeaponHandler::CurrentWeapon() const {
  if (current_ <= 0 || current_ > static_cast<int>(weapons_.size())) return nullptr;
  return weapons_[current_ - 1].get();
}

bool WeaponHandler::SetWeapon(int index) {
  if (index < 0 || index > static_cast<int>(weapons_.size())) return false;
  Weapon* next = index > 0 ? weapons_[index - 1].get() : nullptr;
  if (index > 0 && (!next || !next->IsHeld())) return false;
  // The old gun goes inactive first, so its disable handlers, such as the reload cancel, run
  // before the new gun is enabled. Choosing the current gun again skips this and leaves its reload
  // running.
  if (Weapon* old = CurrentWeapon(); old && old != next) old->gameObject()->SetActive(false);
  current_ = index;
  if (next) next->gameObject()->SetActive(true);
  return true;
}

bool WeaponHandler::NextWeapon() {
  int n = static_cast<int>(weapons_.size());
  for (int step = 1; step <= n; ++step) {
    // With three guns and the third current, the steps visit 1, 2 and then 3, where the loop
    // stops. With none drawn the search starts at 1.
    int index = (std::max(current_, 0) + step - 1) % n + 1;
    if (index == current_) break;
    Weapon* w = weapons_[index - 1].get();
    if (w && w->IsHeld()) return SetWeapon(index);
  }
  // The current gun may have been taken away with no other to draw.
  if (Weapon* cur = CurrentWeapon(); cur && !cur->IsHeld()) SetWeapon(0);
  return false;
}

bool WeaponHandler::StartReload() {
  Weapon* w = CurrentWeapon();
  auto* r = w ? w->GetComponent<WeaponReloader>() : nullptr;
  return r && r->TryStartReload();
}

bool WeaponHandler::TryFire() {
  Weapon* w = CurrentWeapon();
  auto* s = w ? w->GetComponent<WeaponShooter>() : nullptr;
  return s && s->TryFire();
}

void WeaponHandler::BlockAttack(float seconds) {
  // The max keeps a short block from cutting a longer one: blocked until 10.0, a call at 9.8 for
  // 0.1 seconds changes nothing.
  blockedUntil_ = std::max(blockedUntil_, Time::timeD + std::max(0.0f, seconds));
}

void WeaponHandler::Update() {
  auto* input = GetComponent<PlayerInput>();
  if (!input) return;
  const FpsInputState& s = input->Read();
  // The order matters: after a switch, reload and fire in the same frame act on the new gun, and a
  // reload started here holds back the shot below.
  if (s.nextWeapon) NextWeapon();
  if (s.reload) StartReload();
  if (s.fire) TryFire();
}

}  // namespace bb
