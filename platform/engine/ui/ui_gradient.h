#pragma once
// A two-colour gradient over the widget's own colour, along a direction given
// as an angle in degrees (0: left to right). The window multiplies it in when
// it draws the widget; the game only turns the angle.
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace bb {

class UIGradient : public Component {
 public:
  Color color1 = Color::white();
  Color color2 = Color::white();
  float rotation = 0;  // degrees, -180..180
};

}  // namespace bb
