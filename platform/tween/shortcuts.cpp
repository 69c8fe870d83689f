/*
 * Builds tweens whose getter and setter lambdas hold a raw pointer to the object they move. Every
 * one goes through the local For, which refuses a dead object and sets it as the tween's target;
 * the service checks that target before each step, which keeps the raw pointers from being used
 * after destruction. Start values are read when the tween starts, not when it is created, so
 * changes made during a delay count.
 */
#include "platform/tween/shortcuts.h"

#include "platform/engine/core/game_object.h"

namespace bb {

namespace {
// Runs `make` only for a live target and ties the tween to it.
template <class T, class F>
Tween For(T* target, F make) {
  // The empty Tween still accepts chained settings; they do nothing, so callers need no null
  // check.
  if (!target || !target->IsAlive()) return Tween();
  Tween t = make();
  // `make` has already handed the tween to the service, but creation runs no step, so the target
  // is in place before the lambdas are first called.
  t.SetTarget(target);
  return t;
}
}  // namespace

Tween DOScale(Transform* t, Vector3 endValue, float duration) {
  return For(t, [&] {
    return Tween::To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue, duration);
  });
}

Tween DOScale(Transform* t, float endValue, float duration) {
  return DOScale(t, Vector3{endValue, endValue, endValue}, duration);
}

Tween DOMove(Transform* t, Vector3 endValue, float duration) {
  return For(t, [&] {
    return Tween::To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue, duration);
  });
}

Tween DOLocalMove(Transform* t, Vector3 endValue, float duration) {
  return For(t, [&] {
    return Tween::To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endValue,
                     duration);
  });
}

Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration) {
  return For(t, [&] {
    // Shared by both lambdas: the getter stores the starting rotation here when the tween starts,
    // and the setter blends from it. The tween itself only drives a number from 0 to 1.
    auto from = std::make_shared<Quaternion>();
    Quaternion to = Quaternion::Euler(endEuler);
    return Tween::To(
        [t, from] {
          *from = t->localRotation();
          return 0.0f;
        },
        [t, from, to](float k) { t->SetLocalRotation(Quaternion::Slerp(*from, to, k)); }, 1.0f, duration);
  });
}

Tween DOBlendableLocalRotateBy(Transform* t, Vector3 byDegrees, float duration) {
  return For(t, [&] {
    // Only the change since the last step is applied, so other rotations mix in.
    // Restart loops turn again each loop; yoyo loops turn back.
    auto last = std::make_shared<float>(0.0f);
    return detail::MakeTween([last] { *last = 0; },
                             [t, last, byDegrees](float eased, const detail::TweenCore& c) {
                               // Total turn so far, in units of `byDegrees`. With 90 degrees in
                               // the second restart loop (loop 1) at eased 0.25, k is 1.25; if the
                               // last step ended at 1, d is 0.25 and this step turns 22.5 degrees.
                               // In a yoyo loop running back, eased falls and d is negative.
                               float k = c.loopType == LoopType::Yoyo ? eased : static_cast<float>(c.loop) + eased;
                               float d = k - *last;
                               *last = k;
                               // Multiplying on the right turns about the object's own axes.
                               if (d != 0) t->SetLocalRotation(t->localRotation() * Quaternion::Euler(byDegrees * d));
                             },
                             duration);
  });
}

Tween DOFade(Graphic* g, float endAlpha, float duration) {
  return For(
      g, [&] { return Tween::ToAlpha([g] { return g->color; }, [g](Color c) { g->color = c; }, endAlpha, duration); });
}

// Writes all four channels, so a DOFade running on the same graphic competes for alpha, and the
// one stepped later in the frame wins.
Tween DOColor(Graphic* g, Color endValue, float duration) {
  return For(g, [&] {
    auto from = std::make_shared<Color>();
    return Tween::To(
        [g, from] {
          *from = g->color;
          return 0.0f;
        },
        [g, from, endValue](float k) {
          // Unclamped, so an overshooting ease goes past the end colour: from 0 to 0.5 at k =
          // 1.088 gives 0.544.
          g->color = {Mathf::LerpUnclamped(from->r, endValue.r, k), Mathf::LerpUnclamped(from->g, endValue.g, k),
                      Mathf::LerpUnclamped(from->b, endValue.b, k), Mathf::LerpUnclamped(from->a, endValue.a, k)};
        },
        1.0f, duration);
  });
}

Tween DOAnchorPos(RectTransform* rt, Vector2 endValue, float duration) {
  return For(rt, [&] {
    // Borrows the Vector3 tween with z fixed at 0; the setter drops z again, so the object's own z
    // is not touched.
    return Tween::To(
        [rt] {
          return Vector3{rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
        },
        [rt](Vector3 v) {
          rt->anchoredPosition = {v.x, v.y};
        },
        Vector3{endValue.x, endValue.y, 0}, duration);
  });
}

Tween DOAnchorPos3D(RectTransform* rt, Vector3 endValue, float duration) {
  return For(rt, [&] {
    return Tween::To([rt] { return rt->anchoredPosition3D(); }, [rt](Vector3 v) { rt->SetAnchoredPosition3D(v); },
                     endValue, duration);
  });
}

Tween DOFillAmount(Image* image, float endValue, float duration) {
  return For(image, [&] {
    return Tween::To([image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, endValue,
                     duration);
  });
}

}  // namespace bb
