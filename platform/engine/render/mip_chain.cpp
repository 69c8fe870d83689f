/*
 * Averages each 2x2 block of an RGBA image into one texel, channel by channel; a size below 2 or a
 * short buffer gives an empty result.
 */
#include "platform/engine/render/mip_chain.h"

#include <cstddef>

namespace bb {

std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& pixels, int size) {
  const int half = size / 2;
  const size_t row = static_cast<size_t>(size) * 4;
  if (half < 1 || pixels.size() < row * static_cast<size_t>(size)) return {};
  std::vector<uint8_t> out(static_cast<size_t>(half) * half * 4);
  for (int y = 0; y < half; ++y) {
    const uint8_t* a = pixels.data() + static_cast<size_t>(2 * y) * row;
    const uint8_t* b = a + row;
    uint8_t* o = out.data() + static_cast<size_t>(y) * half * 4;
    // Adding 2 before dividing rounds to nearest: 1, 2, 2, 2 gives 9 / 4 = 2, not 1.
    for (int x = 0; x < half; ++x, a += 8, b += 8, o += 4)
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
  }
  return out;
}

}  // namespace bb
