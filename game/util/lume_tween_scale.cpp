/*
 * Tweens an object's local scale between two ends in one of four styles. Playing in reverse swaps
 * the ends, and recording an end copies the scale the object has at that moment. The completion
 * handler is passed along for each style, but only Once uses it.
 */
#include "game/util/lume_tween_scale.h"

#include "game/util/ping_pong_tween.h"
#include "platform/tween/shortcuts.h"

using namespace bb;

namespace {

void RunScaleStyle(Glider::Style style, Ref<Transform> t, Vector3 from, Vector3 to, float time,
                   std::function<void()> onComplete) {
  if (!t) return;
  switch (style) {
    case Glider::Style::Once:
      // DOScale is given no start value and runs from the current scale, so the start has to be
      // set first.
      t->SetLocalScale(from);
      DOScale(t.get(), to, time).OnComplete(std::move(onComplete));
      break;
    case Glider::Style::Loop:
      t->SetLocalScale(from);
      DOScale(t.get(), to, time).SetLoops(-1, LoopType::Restart);
      break;
    case Glider::Style::Repeatedly:
      t->SetLocalScale(from);
      // The way back begins when the way out completes, and is skipped if the object has gone
      // meanwhile.
      DOScale(t.get(), to, time).OnComplete([t, from, time] {
        if (t) DOScale(t.get(), from, time);
      });
      break;
    case Glider::Style::PingPong:
      // From the current scale; each leg swaps the ends.
      PingPongTween<Vector3>([t] { return t ? t->localScale() : Vector3::one(); },
                             [t](Vector3 v) {
                               if (t) t->SetLocalScale(v);
                             },
                             from, to, time)
          .SetTarget(t.get());
      break;
  }
}

}  // namespace

Transform* LumeTweenScale::myTransform() {
  if (!tr) tr = transform();
  return tr.get();
}

void LumeTweenScale::PlayForward() { Run(Form, To, Time); }
void LumeTweenScale::PlayReverse() { Run(To, Form, Time); }
void LumeTweenScale::StartValue() { Form = Scale(); }
void LumeTweenScale::EndValue() { To = Scale(); }

void LumeTweenScale::Run(Vector3 from, Vector3 to, float time) {
  RunScaleStyle(style, myTransform(), from, to, time, CompleteHandler());
}
