#include "game/util/glider_alpha_style.h"

#include "game/util/ping_pong_tween.h"
#include "platform/engine/core/game_object.h"
#include "platform/tween/tween.h"

using namespace bb;

namespace {

// A tween of the widget's alpha that dies with the widget's object.
Tween AlphaTween(Ref<Graphic> g, float to, float time) {
  return Tween::ToAlpha([g] { return g ? g->color : Color{}; },
                        [g](Color c) {
                          if (g) g->color = c;
                        },
                        to, time)
      .SetTarget(g->gameObject());
}

}  // namespace

void RunAlphaStyle(Glider::Style style, Graphic* graphic, float from, float to, float time,
                   std::function<void()> onUpdate, std::function<void()> onComplete) {
  if (!graphic) return;
  Ref<Graphic> g = graphic;
  switch (style) {
    case Glider::Style::Once:
      graphic->color.a = from;
      AlphaTween(g, to, time).OnUpdate(std::move(onUpdate)).OnComplete(std::move(onComplete));
      break;
    case Glider::Style::Loop:
      // Restart loops jump back to the start value each time: from -> to, again and again.
      graphic->color.a = from;
      AlphaTween(g, to, time).SetLoops(-1, LoopType::Restart).OnUpdate(std::move(onUpdate));
      break;
    case Glider::Style::Repeatedly:
      graphic->color.a = from;
      AlphaTween(g, to, time).OnUpdate(std::move(onUpdate)).OnComplete([g, from, time] {
        if (g) AlphaTween(g, from, time);
      });
      break;
    case Glider::Style::PingPong:
      // From wherever the alpha is now; each leg swaps the ends.
      PingPongTween<float>([g] { return g ? g->color.a : 0.0f; },
                           [g](float a) {
                             if (g) g->color.a = a;
                           },
                           from, to, time)
          .SetTarget(graphic->gameObject())
          .OnUpdate(std::move(onUpdate));
      break;
  }
}
