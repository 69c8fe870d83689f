/*
 * Turns queued pad events into per-frame state held by the current world's GamepadService. The
 * inject functions append to its queue, OnInput drains that queue once per input step, and the
 * getters read the resulting arrays. Without a current world, injections are dropped and the
 * getters return false or 0.
 */
#include "platform/engine/app/gamepad.h"

#include <algorithm>
#include <cmath>

namespace bb {

namespace {
constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);

GamepadService* Service() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<GamepadService>() : nullptr;
}
}  // namespace

void GamepadService::OnInput() {
  // A press lasts one step, so the old ones go before new events are read. Down then up within one
  // step leaves pressed true and held false; a repeated down while held adds no press.
  for (auto& p : pressed) p = false;
  std::vector<Event> now;
  now.swap(pending_);
  for (const Event& e : now) {
    // Queue accepts any code, so the range is checked here before it becomes an array index.
    if (e.isAxis) {
      if (e.code >= 0 && e.code < kAxes) axes[e.code] = e.value;
    } else if (e.code >= 0 && e.code < kButtons) {
      bool down = e.value > 0.5f;
      if (down && !held[e.code]) pressed[e.code] = true;
      held[e.code] = down;
    }
  }
}

namespace Gamepad {

bool GetButton(PadButton b) {
  auto* s = Service();
  int i = static_cast<int>(b);
  return s && i >= 0 && i < kButtons && s->held[i];
}
bool GetButtonDown(PadButton b) {
  auto* s = Service();
  int i = static_cast<int>(b);
  return s && i >= 0 && i < kButtons && s->pressed[i];
}
float GetAxis(PadAxis a) {
  auto* s = Service();
  int i = static_cast<int>(a);
  return s && i >= 0 && i < kAxes ? s->axes[i] : 0.0f;
}
bool connected() {
  auto* s = Service();
  return s && s->connected > 0;
}
void InjectButton(PadButton b, bool down) {
  if (auto* s = Service()) s->Queue({false, static_cast<int>(b), down ? 1.0f : 0.0f});
}
void InjectAxis(PadAxis a, float value) {
  // std::clamp would let a NaN through, so non-finite values are dropped first.
  if (!std::isfinite(value)) return;
  if (auto* s = Service()) s->Queue({true, static_cast<int>(a), std::clamp(value, -1.0f, 1.0f)});
}
// The count changes at once, but the releases wait for the next input step. They queue behind
// events already pending, so the zeros are applied last.
void SetConnected(int count) {
  auto* s = Service();
  if (!s) return;
  s->connected = std::max(0, count);
  if (s->connected > 0) return;
  // Pulled out: nothing stays held.
  for (int i = 0; i < kButtons; ++i) s->Queue({false, i, 0});
  for (int i = 0; i < kAxes; ++i) s->Queue({true, i, 0});
}
}  // namespace Gamepad

}  // namespace bb
