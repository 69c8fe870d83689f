/*
 * Translates one press, from down to up, into PlayerInput calls: a stick offset for the Move kind,
 * fire and drag steps for the Shoot kind.
 */
#include "platform/fps/touch_area.h"

#include "platform/fps/player_input.h"

namespace bb {

void TouchArea::PointerDown(Vector2 pixels) {
  if (!isOn()) return;
  pressed_ = true;
  down_ = last_ = pixels;
  if (kind == Kind::Shoot && target) target->SetTouchFire(true);
}

void TouchArea::PointerMove(Vector2 pixels) {
  if (!pressed_ || !target) return;
  if (kind == Kind::Move) {
    float r = stickRadius > 1 ? stickRadius : 1;
    // Measured from the press point: with stickRadius 80, a finger 40 pixels above it gives (0,
    // 0.5).
    Vector2 d = (pixels - down_) / r;
    // Screen y grows downwards; pushing up walks forward.
    target->AddTouchMove({Mathf::Clamp(d.x, -1, 1), Mathf::Clamp(-d.y, -1, 1)});
  } else {
    target->AddTouchLook(pixels - last_);
  }
  last_ = pixels;
}

void TouchArea::PointerUp() {
  if (!pressed_) return;
  pressed_ = false;
  // PlayerInput keeps the last stick and fire values until told otherwise, so both must be reset
  // here.
  if (!target) return;
  if (kind == Kind::Move)
    target->AddTouchMove({});
  else
    target->SetTouchFire(false);
}

}  // namespace bb
