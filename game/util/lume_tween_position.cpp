/*
 * Tweens a widget's anchored position between two recorded or preset points, in one of four
 * styles. Playing in reverse swaps the points and uses the same runner. The runner finds the rect
 * transform, logs and stops when there is none, and otherwise builds the tween for the style.
 */
#include "game/util/lume_tween_position.h"

#include "game/util/ping_pong_tween.h"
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

// The swing from `from` (not where the widget is): every leg has the whole ease.
void PingPongSwing(Ref<RectTransform> rt, Vector3 from, Vector3 to, float time, bool linear) {
  if (!rt) return;
  Tween t = PingPongTween<Vector3>([from] { return from; },
                                   [rt](Vector3 v) {
                                     if (rt) rt->anchoredPosition = {v.x, v.y};
                                   },
                                   from, to, time)
                .SetTarget(rt->gameObject());
  if (linear) t.SetEase(Ease::Linear);
}

}  // namespace

RectTransform* LumeTweenPosition::myTransform() {
  // Kept once found; while nothing is found, each call looks again.
  if (!my) my = GetComponent<RectTransform>();
  return my.get();
}

void LumeTweenPosition::PlayForward() { Run(fromPos, toPos, Time); }
void LumeTweenPosition::PlayReverse() { Run(toPos, fromPos, Time); }

void LumeTweenPosition::StartValue() {
  // The depth is recorded as 0, so a later play that starts from this point also sets the widget's
  // z to 0.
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
      // Puts the widget at the start at once, z included, because the steps of the tween write
      // only x and y.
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
      // The way back starts when the way out has ended, so with a time of 1 the widget is back
      // after 2 and then rests. The reference is checked again, as the widget may be gone by then.
      MoveTween(ref, from, to, time).OnComplete([ref, from, to, time] {
        if (ref) MoveTween(ref, to, from, time);
      });
      break;
    case Style::PingPong: PingPongSwing(ref, from, to, time, linear); break;
  }
}
