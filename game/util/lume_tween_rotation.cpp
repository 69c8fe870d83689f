#include "game/util/lume_tween_rotation.h"

#include "platform/engine/core/game_object.h"
#include "platform/tween/shortcuts.h"

using namespace bb;

RectTransform* LumeTweenRotation::myTransform() {
  if (!my) my = GetComponent<RectTransform>();
  return my.get();
}

void LumeTweenRotation::PlayForward() { Run(rotationValue, Time); }
void LumeTweenRotation::PlayReverse() { Run(-1.0f * rotationValue, Time); }

void LumeTweenRotation::Run(Vector3 by, float time) {
  // Without a rect transform the object's own transform turns just the same.
  Transform* t = myTransform() ? myTransform()->transform() : transform();
  Tween tween = DOBlendableLocalRotateBy(t, by, time).SetEase(Ease::Linear);
  switch (style) {
    case Style::Once:
    case Style::Repeatedly: break;
    case Style::Loop:
      tween.SetLoops(-1, LoopType::Restart);  // turns again each loop: a steady spin
      break;
    case Style::PingPong: tween.SetLoops(-1, LoopType::Yoyo); break;
  }
}
