/*
 * Draws evenly through the engine's generator.
 */
#include "game/combat/combat_random.h"

#include "platform/engine/core/random.h"

int RandomisedDamage(int damage) { return bb::Random::RangeInt(damage - 5, damage + 4); }

// The exclusive upper bound keeps the index below the size. The result refers into the caller's
// array and lives no longer than it.
const bb::AudioClipPtr& RandomClip(const std::vector<bb::AudioClipPtr>& clips) {
  return clips[static_cast<size_t>(bb::Random::RangeIntExclusive(0, static_cast<int>(clips.size())))];
}
