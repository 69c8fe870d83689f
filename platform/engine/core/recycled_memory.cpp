#include "platform/engine/core/recycled_memory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <sanitizer/asan_interface.h>  // the poisoning calls are no-ops in other builds

namespace bb {

namespace {

// The 8 bytes before the user's pointer hold its block's class and its offset
// from the block's start.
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
  static FreeLists* lists = new FreeLists;  // never destroyed: blocks are freed during exit too
  return *lists;
}

}  // namespace

void* RecycledAlloc(std::size_t size, std::size_t alignment) {
  std::size_t align = std::clamp<std::size_t>(std::bit_ceil(std::max<std::size_t>(alignment, 1)), 16, 4096);
  std::size_t need = size + align;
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
  const std::size_t blockSize = std::size_t{1} << cls;
  if (!raw) raw = std::malloc(blockSize);  // malloc's blocks are 16-byte aligned
  if (!raw) return nullptr;
  auto base = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t user = (base + 8 + align - 1) & ~(std::uintptr_t{align} - 1);
  // Under the address sanitizer only the tag and the bytes asked for may be
  // touched: the slack around them and a freed block are poisoned, so an
  // overrun or a use after free inside kept memory is reported as on the heap.
  ASAN_POISON_MEMORY_REGION(raw, blockSize);
  ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<void*>(user - 8), size + 8);
  auto* tag = reinterpret_cast<std::uint32_t*>(user - 8);
  tag[0] = static_cast<std::uint32_t>(cls);
  tag[1] = static_cast<std::uint32_t>(user - base);
  return reinterpret_cast<void*>(user);
}

void RecycledFree(void* p) {
  if (!p) return;
  auto user = reinterpret_cast<std::uintptr_t>(p);
  auto* tag = reinterpret_cast<std::uint32_t*>(user - 8);
  auto cls = static_cast<int>(tag[0]);
  auto* b = reinterpret_cast<FreeBlock*>(user - tag[1]);
  // All but the link, which is never a caller's byte (the tag and the data
  // start past it) and stays readable for the leak check's walk of the lists.
  ASAN_POISON_MEMORY_REGION(b, std::size_t{1} << cls);
  ASAN_UNPOISON_MEMORY_REGION(b, sizeof(FreeBlock));
  FreeLists& lists = Lists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  b->next = lists.heads[cls];
  lists.heads[cls] = b;
}

}  // namespace bb
