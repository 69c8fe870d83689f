#pragma once
// Matches the handler's pause of attacks after a reload to the drawn gun's
// reload clip, so the player cannot fire before the reload animation ends.
#include "platform/engine/core/engine.h"

namespace bb {
class WeaponHandler;
class WeaponReloader;
}  // namespace bb

class Tovo_SetReloadTime : public bb::Component {
 public:
  bb::Ref<bb::WeaponHandler> myWeaponHandler;      // two levels above the gun
  bb::Ref<bb::WeaponReloader> myFPWeaponReloader;  // on the gun itself

  void OnEnable() override;
};
