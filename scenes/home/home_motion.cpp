/*
 * Gives home screen widgets their movement by attaching tween components and setting their ranges,
 * after which the tweens run by themselves. PulseHint and TwinkleStar decorate an object that
 * exists already and ignore null; LoadingSpinner creates its own. Neither looks for an earlier
 * tween, so call them once per object.
 */
#include "scenes/home/home_motion.h"

#include <cmath>
#include <string>

#include "game/util/lume_tween_rotation.h"
#include "game/util/lume_tween_scale.h"
#include "game/util/lume_tween_text_alpha.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"

using namespace bb;

namespace home_motion {

void PulseHint(GameObject* hint) {
  if (!hint) return;
  auto* scale = hint->AddComponent<LumeTweenScale>();
  scale->Form = Vector3::one();
  scale->To = Vector3::one() * 1.12f;
  scale->Time = 0.6f;
  scale->style = Glider::Style::PingPong;
  // Only an object with its own Text can fade. The fade takes the same 0.6 as the swell, so the
  // hint is faintest when largest.
  if (hint->GetComponent<Text>()) {
    auto* fade = hint->AddComponent<LumeTweenTextAlpha>();
    fade->StartAlpha = 1;
    fade->EndAlpha = 0.45f;
    fade->durtion = 0.6f;
    fade->style = Glider::Style::PingPong;
  }
}

void TwinkleStar(GameObject* star) {
  if (!star) return;
  auto* scale = star->AddComponent<LumeTweenScale>();
  scale->Form = Vector3::one();
  scale->To = Vector3::one() * 1.15f;
  scale->Time = 0.9f;
  scale->style = Glider::Style::PingPong;
}

GameObject* LoadingSpinner(Transform* parent, Vector2 position) {
  GameObject* ring = GameObject::Create("loadingSpinner", parent);
  auto* rt = ring->AddComponent<RectTransform>();
  rt->sizeDelta = {120, 120};
  rt->anchoredPosition = position;
  // Eight dots fading round the ring, so the turn reads as a chase.
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    GameObject* dot = GameObject::Create("dot" + std::to_string(i + 1), ring->transform());
    auto* d = dot->AddComponent<RectTransform>();
    d->sizeDelta = {16, 16};
    // Eight dots stand 45 degrees apart: i = 2 gives a quarter turn, which is the point (0, 48).
    const float a = 6.2831853f * static_cast<float>(i) / kDots;
    d->anchoredPosition = {48 * std::cos(a), 48 * std::sin(a)};
    auto* image = dot->AddComponent<Image>();
    // Dividing by kDots - 1 lets the last dot reach full opacity: the first has 0.25, the eighth
    // 1.
    image->color = Color{1, 1, 1, 0.25f + 0.75f * static_cast<float>(i) / (kDots - 1)};
    image->raycastTarget = false;
  }
  auto* spin = ring->AddComponent<LumeTweenRotation>();
  spin->rotationValue = {0, 0, 90};
  spin->Time = 0.3f;
  spin->style = Glider::Style::Loop;
  return ring;
}

}  // namespace home_motion
