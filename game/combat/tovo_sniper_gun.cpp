/*
 * Keeps the shared isSniperGunNow_b flag and the optional zoom button in step with this
 * component's enabled state.
 */
#include "game/combat/tovo_sniper_gun.h"

#include "game/state/my_data.h"

void Tovo_SniperGun::OnEnable() {
  MyData::isSniperGunNow_b = true;
  if (ZoomButton) ZoomButton->SetActive(true);
}

void Tovo_SniperGun::OnDisable() {
  MyData::isSniperGunNow_b = false;
  if (ZoomButton) ZoomButton->SetActive(false);
}
