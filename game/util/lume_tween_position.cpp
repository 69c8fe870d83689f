#include "game/util/lume_tween_position.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/log.h"
#include "platform/tween/tween.h"

using namespace bb;

namespace {

// Every leg starts at `from` (not where the widget is) and moves x and y only.
Tween MoveTween(Ref<RectTransform> rt, Vector3 from, Vector3 to, float time) {
  return Tween::To([from] { return from; },
                   [rt](Vector3 v) {
                     if (rt) rt->anchoredPosition = {v.x, v.y};
                   },
                   to, time)
      .SetTarget(rt->gameObject());
}

// One leg of the swing, then the next with the ends exchanged: every leg has the
// whole ease (a yoyo loop would play the way back with the ease reversed).
void PingPongLeg(Ref<RectTransform> rt, Vector3 from, Vector3 to, float time, bool linear) {
  if (!rt) return;
  Tween t = MoveTween(rt, from, to, time).OnComplete([rt, from, to, time, linear] {
    PingPongLeg(rt, to, from, time, linear);
  });
  if (linear) t.SetEase(Ease::Linear);
}

}  // namespace

RectTransform* LumeTweenPosition::myTransform() {
  if (!my) my = GetComponent<RectTransform>();
  return my.get();
}

void LumeTweenPosition::PlayForward() { Run(fromPos, toPos, Time); }
void LumeTweenPosition::PlayReverse() { Run(toPos, fromPos, Time); }

void LumeTweenPosition::StartValue() {
  if (RectTransform* rt = myTransform()) fromPos = {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
}

void LumeTweenPosition::EndValue() {
  if (RectTransform* rt = myTransform()) toPos = {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
}

void LumeTweenPosition::Run(Vector3 from, Vector3 to, float time) {
  RectTransform* rt = myTransform();
  if (!rt) {
    Debug::Log("LumeTweenPosition: " + gameObject()->name + " has no rect transform");
    return;
  }
  Ref<RectTransform> ref = rt;
  bool linear = myEasyType == EaseType::Linear;
  switch (style) {
    case Style::Once: {
      rt->SetAnchoredPosition3D(from);
      Tween t = MoveTween(ref, from, to, time);
      if (linear) t.SetEase(Ease::Linear);
      break;
    }
    case Style::Loop: {
      rt->SetAnchoredPosition3D(from);
      Tween t = MoveTween(ref, from, to, time).SetLoops(-1, LoopType::Restart);
      if (linear) t.SetEase(Ease::Linear);
      break;
    }
    case Style::Repeatedly:
      // No ease on this style: both legs use the library's default.
      rt->SetAnchoredPosition3D(from);
      MoveTween(ref, from, to, time).OnComplete([ref, from, to, time] {
        if (ref) MoveTween(ref, to, from, time);
      });
      break;
    case Style::PingPong: PingPongLeg(ref, from, to, time, linear); break;
  }
}
