#pragma once
// The held gun is drawn only while the weapon camera is on: the sniper's zoom
// view switches that camera off so the scope fills the screen. Our renderer
// draws everything through the main camera, so this component, on the weapon
// camera's object, shows or hides the gun models under `heldGuns` whenever the
// camera's switch changes.
#include "platform/engine/core/engine.h"

namespace bb {
class Camera;
}

class WeaponCameraView : public bb::Component {
 public:
  bb::Ref<bb::Transform> heldGuns;  // the gun models live below it (the player's camera)

  void LateUpdate() override;
  bool gunsShown() const { return shown_; }

 private:
  bool shown_ = true;
};
