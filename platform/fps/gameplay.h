#pragma once
// The framework's global pause flag. While it is set the player's input is
// ignored (nothing moves, looks or fires); game time is left alone, the game
// pauses time itself through the time scale.
namespace bb {

struct Gameplay {
  static inline bool isPaused = false;
};

}  // namespace bb
