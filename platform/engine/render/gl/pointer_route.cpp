/*
 * Hands left-button presses, releases and every mouse move to the event system, answering true for
 * those and false for anything else.
 */
#include "platform/engine/render/gl/pointer_route.h"

#include <SDL.h>

#include "platform/engine/ui/event_system.h"

namespace bb {

bool RoutePointerEvent(const SDL_Event& e, EventSystem& events, float scale, int drawableHeight) {
  if (SDL_GetRelativeMouseMode()) return false;
  // SDL's y grows downwards: at scale 2 with a drawable 1200 high, window point (10, 100) becomes
  // (20, 1000).
  auto point = [&](int x, int y) {
    return Vector2{static_cast<float>(x) * scale, static_cast<float>(drawableHeight) - static_cast<float>(y) * scale};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      events.PointerDown(point(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      events.PointerUp(point(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION: events.PointerMove(point(e.motion.x, e.motion.y)); return true;
    default: return false;
  }
}

}  // namespace bb
