/*
 * Each enable copies the reloader's ReloadLength into the handler; references already set are
 * kept, and nothing is written unless both exist.
 */
#include "game/combat/tovo_set_reload_time.h"

#include "platform/fps/weapon_handler.h"
#include "platform/fps/weapon_reloader.h"

using namespace bb;

void Tovo_SetReloadTime::OnEnable() {
  if (!myWeaponHandler) {
    Transform* up = transform()->parent();
    // With fewer than two ancestors the handler stays unset.
    up = up ? up->parent() : nullptr;
    if (up) myWeaponHandler = up->gameObject()->GetComponent<WeaponHandler>();
  }
  if (!myFPWeaponReloader) myFPWeaponReloader = GetComponent<WeaponReloader>();
  if (!myWeaponHandler || !myFPWeaponReloader) return;
  myWeaponHandler->reloadAttackSleepDuration = myFPWeaponReloader->ReloadLength();
}
