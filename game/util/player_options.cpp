/*
 * Keeps the player's options in static fields, mirrors them in the preference store and pushes
 * them into the sound manager, the look components and the main camera. Load starts from the
 * defaults, reads the store over them and ends in Apply; a setter changes the field, writes its
 * key and calls Apply where a live object depends on the value. The quality level and the key
 * bindings have no field here: QualitySettings and KeyBindings hold them. Apply only reads the
 * fields, so it can be run again when a level brings new components.
 */
#include "game/util/player_options.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/util/sound_manager.h"
#include "platform/engine/app/input.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/gamepad_input.h"
#include "platform/fps/key_bindings.h"
#include "platform/fps/keyboard_mouse_input.h"

using namespace bb;
namespace K = PlayerOptionKeys;

namespace {

// A stored NaN or infinity gives the fallback, since a clamp alone would let NaN through. A stored
// 1.7 comes back as 1 and -0.2 as 0.
float Volume(std::string_view key, float fallback) {
  float v = PlayerPrefs::GetFloat(key, fallback);
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
}

// Keeps a finite `v` clamped to [lo, hi] in `field` and the store; false for a value that is no number.
bool StoreClamped(float& field, float v, float lo, float hi, std::string_view key) {
  // Tested before anything is written, so a refused value leaves both the field and the store as
  // they were, and the caller skips Apply.
  if (!std::isfinite(v)) return false;
  field = std::clamp(v, lo, hi);
  PlayerPrefs::SetFloat(key, field);
  return true;
}

bool Flag(std::string_view key, bool fallback) { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) != 0; }

void SaveKeys() {
  for (int i = 0; i < KeyBindings::kCount; ++i) {
    auto a = static_cast<KeyAction>(i);
    // Keys are stored by name under the action's name, the form Load reads back with KeyFromName.
    // Changing an action's name would orphan its saved key.
    PlayerPrefs::SetString(std::string(K::keyPrefix) + std::string(KeyBindings::Name(a)),
                           Input::KeyName(KeyBindings::Get(a)));
  }
}

}  // namespace

// Leaves the preference store alone and does not call Apply, so live components keep their values
// until the next Apply.
void PlayerOptions::Reset() {
  invertY = false;
  fieldOfView = 60;
  gamepadLookSpeed = 120;
  masterVolume = musicVolume = effectsVolume = 1;
  muted = fullScreen = showFps = controlsHintShown = false;
  windowWidth = windowHeight = 0;
  QualitySettings::ClearChoice();
  KeyBindings::ResetAll();
}

void PlayerOptions::Load() {
  // Needed because the quality and the keys are set below only when a usable value is stored;
  // without it a second Load would keep the earlier ones.
  Reset();
  invertY = Flag(K::invertY, false);
  float fov = PlayerPrefs::GetFloat(K::fieldOfView, 60);
  fieldOfView = std::isfinite(fov) ? std::clamp(fov, kMinFieldOfView, kMaxFieldOfView) : 60;
  float pad = PlayerPrefs::GetFloat(K::gamepadLookSpeed, 120);
  gamepadLookSpeed = std::isfinite(pad) ? std::clamp(pad, 30.0f, 360.0f) : 120;
  masterVolume = Volume(K::masterVolume, 1);
  musicVolume = Volume(K::musicVolume, 1);
  effectsVolume = Volume(K::effectsVolume, 1);
  muted = Flag(K::muted, false);
  fullScreen = Flag(K::fullScreen, false);
  windowWidth = std::clamp(PlayerPrefs::GetInt(K::windowWidth, 0), 0, 16384);
  windowHeight = std::clamp(PlayerPrefs::GetInt(K::windowHeight, 0), 0, 16384);
  showFps = Flag(K::showFps, false);
  controlsHintShown = Flag(K::controlsHintShown, false);
  if (PlayerPrefs::HasKey(K::quality)) {
    const int q = PlayerPrefs::GetInt(K::quality, -1);
    // Another number, such as 2, is logged and leaves the choice cleared by Reset.
    if (q == 0 || q == 1)
      QualitySettings::SetLevel(q == 1 ? QualitySettings::Level::High : QualitySettings::Level::Low);
    else
      Debug::LogWarning("options: ignored the quality " + std::to_string(q) + "; the window's default applies");
  }
  for (int i = 0; i < KeyBindings::kCount; ++i) {
    auto a = static_cast<KeyAction>(i);
    std::string saved = PlayerPrefs::GetString(std::string(K::keyPrefix) + std::string(KeyBindings::Name(a)));
    // Nothing saved for this action: it keeps the default that Reset gave it.
    if (saved.empty()) continue;
    auto key = Input::KeyFromName(saved);
    if (key && KeyBindings::Bindable(*key))
      KeyBindings::Set(a, *key);
    else
      Debug::LogWarning("options: ignored the key \"" + saved + "\" saved for " + std::string(KeyBindings::Name(a)));
  }
  Apply();
}

// A main camera below 59.99 degrees counts as zoomed and is left alone: one at 30 stays at 30, one
// at 75 takes the option. The 0.01 keeps rounding from making a plain 60 look zoomed.
void PlayerOptions::Apply() {
  // Mute zeroes only the value handed on. A master volume of 0.8 stays in its field, so unmuting
  // brings 0.8 back.
  SoundManager::soundVolume = muted ? 0.0f : masterVolume;
  SoundManager::effectsVolume = effectsVolume;
  SoundManager::musicVolume = musicVolume;
  // The volumes above are static and need no world; the searches below do.
  if (!World::CurrentOrNull()) return;
  for (auto* km : FindObjectsOfType<KeyboardMouseInput>()) km->invertY = invertY;
  for (auto* pad : FindObjectsOfType<GamepadInput>()) {
    pad->lookSpeed = gamepadLookSpeed;
    pad->invertY = invertY;
  }
  // The zoom view narrows the view itself; the option is the view outside it.
  if (Camera* cam = Camera::main(); cam && cam->fieldOfView >= kMinFieldOfView - 0.01f) cam->fieldOfView = fieldOfView;
}

void PlayerOptions::SetInvertY(bool on) {
  invertY = on;
  PlayerPrefs::SetInt(K::invertY, on ? 1 : 0);
  Apply();
}
void PlayerOptions::SetFieldOfView(float degrees) {
  // Rounded to whole degrees before the clamp: 72.6 is kept as 73, while 59.4 becomes 59 and then
  // 60.
  if (StoreClamped(fieldOfView, std::round(degrees), kMinFieldOfView, kMaxFieldOfView, K::fieldOfView)) Apply();
}
void PlayerOptions::SetGamepadLookSpeed(float v) {
  if (StoreClamped(gamepadLookSpeed, v, 30.0f, 360.0f, K::gamepadLookSpeed)) Apply();
}
void PlayerOptions::SetMasterVolume(float v) {
  if (StoreClamped(masterVolume, v, 0.0f, 1.0f, K::masterVolume)) Apply();
}
void PlayerOptions::SetMusicVolume(float v) {
  if (StoreClamped(musicVolume, v, 0.0f, 1.0f, K::musicVolume)) Apply();
}
void PlayerOptions::SetEffectsVolume(float v) {
  if (StoreClamped(effectsVolume, v, 0.0f, 1.0f, K::effectsVolume)) Apply();
}
void PlayerOptions::SetMuted(bool on) {
  muted = on;
  PlayerPrefs::SetInt(K::muted, on ? 1 : 0);
  Apply();
}
// Only records the choice; Apply does not read this field.
void PlayerOptions::SetFullScreen(bool on) {
  fullScreen = on;
  PlayerPrefs::SetInt(K::fullScreen, on ? 1 : 0);
}
void PlayerOptions::SetWindowSize(int width, int height) {
  // A size of 0 stands for the default, so it cannot be chosen here; the pair is refused as a
  // whole and the old size stays.
  if (width <= 0 || height <= 0) return;
  windowWidth = width;
  windowHeight = height;
  PlayerPrefs::SetInt(K::windowWidth, width);
  PlayerPrefs::SetInt(K::windowHeight, height);
}
void PlayerOptions::SetShowFps(bool on) {
  showFps = on;
  PlayerPrefs::SetInt(K::showFps, on ? 1 : 0);
}
void PlayerOptions::SetHighQuality(bool on) {
  QualitySettings::SetLevel(on ? QualitySettings::Level::High : QualitySettings::Level::Low);
  PlayerPrefs::SetInt(K::quality, on ? 1 : 0);
}
void PlayerOptions::SetControlsHintShown() {
  controlsHintShown = true;
  PlayerPrefs::SetInt(K::controlsHintShown, 1);
}
// Both numbers are plain casts to the enums, so the caller must pass an action index below kCount
// and a real key code.
void PlayerOptions::SetKey(int action, int key) {
  KeyBindings::Set(static_cast<KeyAction>(action), static_cast<KeyCode>(key));
  SaveKeys();
}
