/*
 * Gives Bullet a matching allocate and free pair built on recycled memory.
 */
#include "platform/engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "platform/engine/core/recycled_memory.h"

namespace bb::detail {

namespace {
void* Allocate(size_t size, int alignment) {
  return RecycledAlloc(size, alignment > 0 ? static_cast<size_t>(alignment) : 16);
}
void Free(void* p) { RecycledFree(p); }
}  // namespace

void UseRecyclingBulletMemory() {
  // The static's initializer runs once, so repeated calls do not install the pair again.
  static const bool once = (btAlignedAllocSetCustomAligned(&Allocate, &Free), true);
  (void)once;
}

}  // namespace bb::detail
