#pragma once
// A muzzle flash that stays active between shots (named messages skip
// inactive objects) and shows its light child for a moment on "Shoot".
#include "platform/engine/core/engine.h"

class MuzzleFlashBlink : public bb::Component {
 public:
  bb::Ref<bb::GameObject> flashVisual;  // the part that lights up
  float showSeconds = 0.05f;
  int shots = 0;

  void OnEnable() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;

 private:
  bb::Routine Show(float seconds);
};
