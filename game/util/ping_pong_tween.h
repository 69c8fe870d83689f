#pragma once
// A swing between two values as one endless tween: the first leg from where the value is when the
// tween starts to `to`, then `to` -> `from`, `from` -> `to` and so on, every leg with the whole ease
// (a yoyo loop would play the way back with the ease reversed). Made once, it allocates nothing per
// leg, as a chain of one tween per leg did.
#include <functional>
#include <memory>

#include "platform/tween/tween.h"

template <class V>
bb::Tween PingPongTween(std::function<V()> get, std::function<void(V)> set, V from, V to, float time) {
  auto first = std::make_shared<V>();
  bb::Tween t = bb::detail::MakeTween(
      [first, get] {
        if (get) *first = get();
      },
      [first, set, from, to](float eased, const bb::detail::TweenCore& c) {
        const bool back = c.loop % 2 == 1;
        const V a = c.loop == 0 ? *first : (back ? to : from);
        const V b = back ? from : to;
        if (set) set(a + (b - a) * eased);
      },
      time);
  t.SetLoops(-1, bb::LoopType::Restart);
  return t;
}
