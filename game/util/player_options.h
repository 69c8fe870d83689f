#pragma once
// The player's options beyond the look settings: invert Y, field of view,
// gamepad look speed, master, music and effects volume with mute, full screen
// and window size, the frame counter, the drawing quality (QualitySettings), the key of each action, and whether the
// first level's controls hint was shown. Each is written through to the
// preference store under its own key as it changes; the defaults are the game
// as it plays without them.
#include <string>

namespace PlayerOptionKeys {
inline constexpr const char* invertY = "MouseInvertY";
inline constexpr const char* fieldOfView = "FieldOfView";
inline constexpr const char* gamepadLookSpeed = "GamepadLookSpeed";
inline constexpr const char* masterVolume = "VolumeMaster";
inline constexpr const char* musicVolume = "VolumeMusic";
inline constexpr const char* effectsVolume = "VolumeEffects";
inline constexpr const char* muted = "SoundMuted";
inline constexpr const char* fullScreen = "FullScreen";
inline constexpr const char* windowWidth = "WindowWidth";
inline constexpr const char* windowHeight = "WindowHeight";
inline constexpr const char* showFps = "ShowFps";
inline constexpr const char* quality = "Quality";  // 0 low, 1 high; missing: the window's default
inline constexpr const char* controlsHintShown = "ControlsHintShown";
// Followed by the action's name: "Key.forward", "Key.reload", ...
inline constexpr const char* keyPrefix = "Key.";
}  // namespace PlayerOptionKeys

struct PlayerOptions {
  static constexpr float kMinFieldOfView = 60, kMaxFieldOfView = 100;
  static inline bool invertY = false;
  static inline float fieldOfView = 60;        // degrees, vertical
  static inline float gamepadLookSpeed = 120;  // degrees a second at a full stick
  static inline float masterVolume = 1, musicVolume = 1, effectsVolume = 1;
  static inline bool muted = false;
  static inline bool fullScreen = false;
  static inline int windowWidth = 0, windowHeight = 0;  // 0: the window's default
  static inline bool showFps = false;
  static inline bool controlsHintShown = false;

  // Reads every option (a missing or odd value keeps its default) and applies it.
  static void Load();
  // Back to the defaults (tests).
  static void Reset();
  // The sound manager's volumes from master, music, effects and mute; the framework's keys; the
  // level's player (invert, gamepad speed) and camera (field of view) when one is up.
  static void Apply();

  // Each setter clamps, stores, saves and applies.
  static void SetInvertY(bool on);
  static void SetFieldOfView(float degrees);
  static void SetGamepadLookSpeed(float degreesPerSecond);
  static void SetMasterVolume(float v);
  static void SetMusicVolume(float v);
  static void SetEffectsVolume(float v);
  static void SetMuted(bool on);
  static void SetFullScreen(bool on);
  static void SetWindowSize(int width, int height);
  static void SetShowFps(bool on);
  // High or Low quality (QualitySettings), kept as the player's choice.
  static void SetHighQuality(bool on);
  static void SetControlsHintShown();
  // Binds and saves every action's key (a key another action held is handed over, and saved).
  static void SetKey(int action, int key);
};
