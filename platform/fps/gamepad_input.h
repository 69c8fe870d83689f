#pragma once
// A gamepad as the player's device, beside the keyboard and mouse: the left
// stick walks, the right stick turns the view at `lookSpeed` degrees a second,
// the right trigger fires, X reloads, Y draws the next weapon, A jumps. The
// head-up display's other buttons (zoom, ammunition, pause) and the panels are
// the game's, so it maps them itself.
#include "platform/engine/core/engine.h"
#include "platform/fps/fps_input_state.h"

namespace bb {

class GamepadInput : public Component {
 public:
  float lookSpeed = 120;  // degrees a second at a full stick
  float deadZone = 0.2f;  // stick travel that counts as rest
  bool invertY = false;   // pushing the stick up looks down

  void Awake() override;
  void OnDestroy() override;
  void Read(FpsInputState& s);
  // A stick's value with the dead zone cut out, still reaching 1 at a full push.
  static float Shape(float v, float deadZone);
};

}  // namespace bb
