#pragma once
// Mip levels of a square RGBA texture made on the CPU. The GL driver's own mipmap generation is a
// blit per level, and a software renderer compiles shaders for those blits on every start of the
// game (its shader cache does not keep them); averaging here costs well under a millisecond.
#include <cstdint>
#include <vector>

namespace bb {

// The next level of a `size` x `size` RGBA image (size a power of two, at least 2): each texel the
// rounded mean of its 2x2 block, as a linear filter at half the size reads it.
std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& pixels, int size);

}  // namespace bb
