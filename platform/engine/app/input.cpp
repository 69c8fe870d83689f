/*
 * Turns queued key, mouse and pointer events into per-frame state in the current world's
 * InputService. Injection checks codes before queueing, so OnInput can use them directly as array
 * indices. OnInput applies one batch per step and the getters read the result until the next step.
 * Taps use a second queue to put the release one step after the press. Without a current world,
 * injections do nothing and queries return false or a default position.
 */
#include "platform/engine/app/input.h"

#include <array>
#include <cctype>
#include <utility>

namespace bb {

namespace {

// Indexed by KeyCode, so the order must match the enum. A key added to the enum without a name
// here would leave a null pointer at the end, which KeyFromName would then read.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",      "Escape",    "Return",     "Space",  "Tab",    "Backspace", "LeftShift", "LeftControl", "UpArrow",
    "DownArrow", "LeftArrow", "RightArrow", "A",      "B",      "C",         "D",         "E",           "F",
    "G",         "H",         "I",          "J",      "K",      "L",         "M",         "N",           "O",
    "P",         "Q",         "R",          "S",      "T",      "U",         "V",         "W",           "X",
    "Y",         "Z",         "Alpha0",     "Alpha1", "Alpha2", "Alpha3",    "Alpha4",    "Alpha5",      "Alpha6",
    "Alpha7",    "Alpha8",    "Alpha9",     "F1",     "F2",     "F3",        "F4",        "F5",          "F6",
    "F7",        "F8",        "F9",         "F10",    "F11",    "F12",       "LeftAlt"};

// The window names keys the short way; the same keys under the engine's names.
constexpr std::pair<std::string_view, KeyCode> kAliases[] = {
    {"Up", KeyCode::UpArrow},       {"Down", KeyCode::DownArrow},  {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow}, {"Shift", KeyCode::LeftShift}, {"Control", KeyCode::LeftControl},
    {"Alt", KeyCode::LeftAlt},      {"0", KeyCode::Alpha0},        {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},         {"3", KeyCode::Alpha3},        {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},         {"6", KeyCode::Alpha6},        {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},         {"9", KeyCode::Alpha9}};

InputService* Service() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<InputService>() : nullptr;
}

// None and Count are excluded: None means no key, and Count is one past the end of the state
// arrays.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

void InputService::OnInput() {
  ++frame;
  // The edge flags describe one step only, so they are cleared before the new events; the held
  // arrays carry over.
  for (auto& f : pressed) f = false;
  for (auto& f : released) f = false;
  for (auto& f : buttonPressed) f = false;
  for (auto& f : buttonReleased) f = false;
  std::vector<Event> now;
  now.swap(pending_);
  // The first swap left pending_ empty, so this moves the delayed events into it and leaves later_
  // empty. They are applied at the next step, ahead of anything injected in between.
  pending_.swap(later_);
  for (const Event& e : now) {
    switch (e.kind) {
      case Event::Key:
        // An edge needs a real change, so a repeated down from key auto-repeat sets nothing while
        // the key is held. Down and up in the same batch set both pressed and released and leave
        // held false.
        if (e.down && !held[e.code]) pressed[e.code] = true;
        if (!e.down && held[e.code]) released[e.code] = true;
        held[e.code] = e.down;
        break;
      case Event::Button:
        if (e.down && !buttonHeld[e.code]) buttonPressed[e.code] = true;
        if (!e.down && buttonHeld[e.code]) buttonReleased[e.code] = true;
        buttonHeld[e.code] = e.down;
        break;
      case Event::Pointer: pointer = {e.x, e.y}; break;
    }
  }
}

namespace Input {

bool GetKey(KeyCode key) {
  auto* s = Service();
  return s && ValidKey(key) && s->held[static_cast<int>(key)];
}
bool GetKeyDown(KeyCode key) {
  auto* s = Service();
  return s && ValidKey(key) && s->pressed[static_cast<int>(key)];
}
bool GetKeyUp(KeyCode key) {
  auto* s = Service();
  return s && ValidKey(key) && s->released[static_cast<int>(key)];
}
bool BackKeyPressed() { return GetKeyDown(KeyCode::Escape) && !keysTaken(); }
// Called at step 10, this keeps keysTaken true through step 11 and false from step 12 unless it is
// called again. The starting value of -1 lies below every frame number, so no keys are taken at
// first.
void TakeKeys() {
  if (auto* s = Service()) s->keysTakenUntil = s->frame + 1;
}
bool keysTaken() {
  auto* s = Service();
  return s && s->frame <= s->keysTakenUntil;
}
bool GetMouseButton(int b) {
  auto* s = Service();
  return s && ValidButton(b) && s->buttonHeld[b];
}
bool GetMouseButtonDown(int b) {
  auto* s = Service();
  return s && ValidButton(b) && s->buttonPressed[b];
}
bool GetMouseButtonUp(int b) {
  auto* s = Service();
  return s && ValidButton(b) && s->buttonReleased[b];
}
Vector2 mousePosition() {
  auto* s = Service();
  return s ? s->pointer : Vector2{};
}

void InjectKey(KeyCode key, bool down) {
  if (auto* s = Service(); s && ValidKey(key))
    s->Queue({InputService::Event::Key, static_cast<int>(key), down, 0, 0}, false);
}
// Queued before step 5, the press is applied in step 5 and the release in step 6, so GetKey is
// true for that one step. If the key is already held, GetKeyDown does not fire, but the release
// still does.
void TapKey(KeyCode key) {
  auto* s = Service();
  if (!s || !ValidKey(key)) return;
  s->Queue({InputService::Event::Key, static_cast<int>(key), true, 0, 0}, false);
  s->Queue({InputService::Event::Key, static_cast<int>(key), false, 0, 0}, true);
}
void InjectMouseButton(int button, bool down) {
  if (auto* s = Service(); s && ValidButton(button)) s->Queue({InputService::Event::Button, button, down, 0, 0}, false);
}
void TapMouseButton(int button) {
  auto* s = Service();
  if (!s || !ValidButton(button)) return;
  s->Queue({InputService::Event::Button, button, true, 0, 0}, false);
  s->Queue({InputService::Event::Button, button, false, 0, 0}, true);
}
void InjectPointer(float x, float y) {
  if (auto* s = Service()) s->Queue({InputService::Event::Pointer, 0, false, x, y}, false);
}

// Full names match without regard to case, so "escape" finds Escape; the aliases must match
// exactly. The search starts at 1, so "None" gives nullopt rather than a key. The size check comes
// first because std::equal here has no end for the second range.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    std::string_view n = kNames[i];
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return static_cast<KeyCode>(i);
  }
  for (const auto& [alias, key] : kAliases)
    if (alias == name) return key;
  return std::nullopt;
}

std::string KeyName(KeyCode key) {
  // A negative value turns into a huge size_t, so this one comparison catches both ends of the
  // range.
  auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace Input

}  // namespace bb
