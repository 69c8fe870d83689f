#include "platform/engine/core/recycled_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace bb;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(RecycledMemory, FreedBlockIsHandedOutAgainAligned) {
  struct Case {
    std::size_t size, alignment;
  };
  for (Case c : {Case{24, 16}, Case{100, 64}, Case{3000, 4096}, Case{1, 1}}) {
    void* a = RecycledAlloc(c.size, c.alignment);
    ASSERT_NE(a, nullptr);
    const std::size_t want = std::max<std::size_t>(c.alignment, 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % want, 0u) << c.size;
    std::memset(a, 0xab, c.size);  // all of it is the caller's
    RecycledFree(a);
    void* b = RecycledAlloc(c.size, c.alignment);
    EXPECT_EQ(b, a) << c.size;  // the same block, not a new one
    RecycledFree(b);
  }
  RecycledFree(nullptr);
}

// Kept memory is poisoned for the address sanitizer: faults inside it are
// reported as they would be on the system's heap.
TEST(RecycledMemoryDeathTest, UseAfterFreeAndOverrunAreReportedUnderTheAddressSanitizer) {
  if (!kAddressSanitizer) GTEST_SKIP() << "not an address-sanitizer build";
  auto useAfterFree = [] {
    auto* p = static_cast<volatile char*>(RecycledAlloc(48));
    RecycledFree(const_cast<char*>(p));
    p[10] = 1;
  };
  EXPECT_DEATH(useAfterFree(), "use-after-poison");
  auto overrun = [] {
    auto* p = static_cast<volatile char*>(RecycledAlloc(40));  // a 64-byte block: slack behind
    p[41] = 1;
  };
  EXPECT_DEATH(overrun(), "use-after-poison");
}

}  // namespace
