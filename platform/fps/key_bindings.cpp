/*
 * Holds one table for the whole process that maps each player action to a key, indexed by the
 * numeric value of KeyAction. Get, Set and ResetAll all work on that table, while the defaults
 * stay constant. An action outside the range is harmless: reads give None or "none", and Set
 * ignores it.
 */
#include "platform/fps/key_bindings.h"

namespace bb::KeyBindings {
namespace {

// Both tables follow the order of KeyAction. A new action needs its entry at the same position in
// each, or the later actions get the wrong key or name.
constexpr std::array<KeyCode, kCount> kDefaults = {KeyCode::W,     KeyCode::S, KeyCode::A, KeyCode::D,
                                                   KeyCode::Space, KeyCode::R, KeyCode::Q, KeyCode::Z,
                                                   KeyCode::P,     KeyCode::B, KeyCode::F1};
constexpr std::array<std::string_view, kCount> kNames = {"forward",    "back", "left",  "right", "jump",    "reload",
                                                         "nextWeapon", "zoom", "pause", "ammo",  "controls"};

std::array<KeyCode, kCount>& Current() {
  static std::array<KeyCode, kCount> keys = kDefaults;
  return keys;
}

int Index(KeyAction a) { return static_cast<int>(a); }
// KeyAction::Count itself fails this test, so it never indexes a table.
bool Valid(KeyAction a) { return Index(a) >= 0 && Index(a) < kCount; }

}  // namespace

KeyCode Get(KeyAction action) { return Valid(action) ? Current()[Index(action)] : KeyCode::None; }
KeyCode Default(KeyAction action) { return Valid(action) ? kDefaults[Index(action)] : KeyCode::None; }

void Set(KeyAction action, KeyCode key) {
  if (!Valid(action) || !Bindable(key)) return;
  auto& keys = Current();
  KeyCode old = keys[Index(action)];
  // Swaps instead of leaving a duplicate: with Forward on W and Jump on Space, binding Forward to
  // Space first gives Jump W, then Forward takes Space. Binding an action to the key it already
  // has changes nothing.
  for (KeyCode& k : keys)
    if (k == key) k = old;
  keys[Index(action)] = key;
}

void ResetAll() { Current() = kDefaults; }

std::string_view Name(KeyAction action) { return Valid(action) ? kNames[Index(action)] : std::string_view("none"); }

std::optional<KeyAction> FromName(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return static_cast<KeyAction>(i);
  return std::nullopt;
}

std::string KeyCapName(KeyCode key) {
  switch (key) {
    case KeyCode::UpArrow: return "↑";
    case KeyCode::DownArrow: return "↓";
    case KeyCode::LeftArrow: return "←";
    case KeyCode::RightArrow: return "→";
    case KeyCode::LeftShift: return "Shift";
    case KeyCode::LeftControl: return "Ctrl";
    case KeyCode::LeftAlt: return "Alt";
    case KeyCode::Return: return "Enter";
    default: break;
  }
  std::string name = Input::KeyName(key);
  // Cuts the five letters of the prefix, so a name such as "Alpha7" reads "7" on the cap.
  if (name.rfind("Alpha", 0) == 0) return name.substr(5);
  return name;
}

bool Bindable(KeyCode key) {
  // Escape is the back key, F11 full screen and F12 the screenshot, everywhere.
  return key != KeyCode::None && key != KeyCode::Escape && key != KeyCode::F11 && key != KeyCode::F12 &&
         key != KeyCode::Count;
}

}  // namespace bb::KeyBindings
