#include "platform/engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace bb::detail {

namespace {

// Blocks of 2^k bytes, 32 bytes up; the user's pointer is aligned within one
// and the 8 bytes before it say its class and its offset from the block.
constexpr int kMinClass = 5;
constexpr int kClasses = 48;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  std::mutex mutex;
  FreeBlock* heads[kClasses] = {};
};

FreeLists& Lists() {
  static FreeLists* lists = new FreeLists;  // never freed: Bullet may free blocks at exit
  return *lists;
}

void* Allocate(size_t size, int alignment) {
  size_t align = std::max<size_t>(16, static_cast<size_t>(alignment > 0 ? alignment : 16));
  size_t need = size + align;
  int cls = std::max(kMinClass, static_cast<int>(std::bit_width(need - 1)));
  if (cls >= kClasses) return nullptr;
  FreeLists& lists = Lists();
  void* raw = nullptr;
  {
    std::lock_guard<std::mutex> lock(lists.mutex);
    if (FreeBlock* b = lists.heads[cls]) {
      lists.heads[cls] = b->next;
      raw = b;
    }
  }
  if (!raw) raw = std::malloc(size_t{1} << cls);
  if (!raw) return nullptr;
  auto base = reinterpret_cast<uintptr_t>(raw);
  uintptr_t user = (base + 8 + align - 1) & ~(uintptr_t{align} - 1);
  auto* tag = reinterpret_cast<uint32_t*>(user - 8);
  tag[0] = static_cast<uint32_t>(cls);
  tag[1] = static_cast<uint32_t>(user - base);
  return reinterpret_cast<void*>(user);
}

void Free(void* p) {
  if (!p) return;
  auto user = reinterpret_cast<uintptr_t>(p);
  auto* tag = reinterpret_cast<uint32_t*>(user - 8);
  int cls = static_cast<int>(tag[0]);
  auto* b = reinterpret_cast<FreeBlock*>(user - tag[1]);
  FreeLists& lists = Lists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  b->next = lists.heads[cls];
  lists.heads[cls] = b;
}

}  // namespace

void UseRecyclingBulletMemory() {
  static const bool once = (btAlignedAllocSetCustomAligned(&Allocate, &Free), true);
  (void)once;
}

}  // namespace bb::detail
