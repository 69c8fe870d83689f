#pragma once
// Ready-made tweens of transforms and widgets; each one has its object as target.
#include "platform/engine/core/transform.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/tween/tween.h"

namespace bb {

Tween DOScale(Transform* t, Vector3 endValue, float duration);
Tween DOScale(Transform* t, float endValue, float duration);
Tween DOMove(Transform* t, Vector3 endValue, float duration);
Tween DOLocalMove(Transform* t, Vector3 endValue, float duration);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration);
// Rotates by `byDegrees` (local Euler angles) on top of whatever else turns it.
Tween DOBlendableLocalRotateBy(Transform* t, Vector3 byDegrees, float duration);
Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOColor(Graphic* g, Color endValue, float duration);
Tween DOAnchorPos(RectTransform* rt, Vector2 endValue, float duration);
Tween DOAnchorPos3D(RectTransform* rt, Vector3 endValue, float duration);
Tween DOFillAmount(Image* image, float endValue, float duration);

}  // namespace bb
