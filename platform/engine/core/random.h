#pragma once
// The one shared, seedable random generator. Ranges are named for their ends.
#include <cstdint>

namespace bb::Random {
void InitState(uint64_t seed);
int RangeInt(int lo, int hiInclusive);  // lo..hi, both included
int RangeIntExclusive(int lo, int hi);  // lo..hi-1; an empty range gives lo
float RangeFloat(float lo, float hi);   // both ends included
float Value();                          // [0, 1]
bool Chance(float probability);         // true with that probability
}  // namespace bb::Random
