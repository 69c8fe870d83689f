#pragma once
// The two draws every health component makes: the randomised loss of a
// "Damage" hit and one clip of a sound array.
#include <vector>

#include "platform/engine/audio/audio_clip.h"

// A whole number from damage - 5 to damage + 4, uniformly: 20 takes 15 to 24,
// and a damage below 5 may even give health back.
int RandomisedDamage(int damage);
// One clip of a non-empty array, uniformly.
const bb::AudioClipPtr& RandomClip(const std::vector<bb::AudioClipPtr>& clips);
