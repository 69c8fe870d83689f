#pragma once
// Heap blocks kept for reuse: blocks of 2^k bytes in free lists by size, taken
// from the list when one is there and returned to it when freed, never to the
// system. For memory that is made and freed many times a frame (Bullet's
// contact caches, routine frames): once warm, no heap calls.
#include <cstddef>

namespace bb {

// Null when out of memory. `alignment` up to 4096.
void* RecycledAlloc(std::size_t size, std::size_t alignment = 16);
void RecycledFree(void* p);

}  // namespace bb
