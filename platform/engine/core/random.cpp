/*
 * Takes random numbers from one generator shared by the whole process, so InitState repeats a
 * sequence only if the same calls follow in the same order.
 */
#include "platform/engine/core/random.h"

#include <random>

namespace bb::Random {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 gen{0x5eedULL};
  return gen;
}
}  // namespace

void InitState(uint64_t seed) { Gen().seed(seed); }

int RangeInt(int lo, int hiInclusive) {
  if (hiInclusive <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hiInclusive)(Gen());
}
int RangeIntExclusive(int lo, int hi) {
  // From lo 3 and hi 4 only 3 can come, so it is returned without advancing the generator.
  if (hi - 1 <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Gen());
}
float Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  uint64_t bits = Gen()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}
float RangeFloat(float lo, float hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * Value();
}
bool Chance(float probability) { return Value() < probability; }
}  // namespace bb::Random
