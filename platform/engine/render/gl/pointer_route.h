#pragma once
// Mouse presses, releases and moves handed to the interface's event system,
// one event at a time so a quick click keeps its order. While the pointer is
// captured for looking around (relative mode) the interface gets nothing.
union SDL_Event;

namespace bb {

class EventSystem;

// `scale`: drawable pixels per window point (high-DPI screens); `drawableHeight`
// flips SDL's top-left coordinates to the interface's bottom-left ones.
// True when the event was a pointer event handed on.
bool RoutePointerEvent(const SDL_Event& event, EventSystem& events, float scale, int drawableHeight);

}  // namespace bb
