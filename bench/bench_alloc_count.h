#pragma once
// Counts the program's heap allocations, so a benchmark can say how many a
// frame or an operation costs once warm. Replaces the C allocator's entry
// points (malloc, calloc, realloc and the aligned ones) with counting
// wrappers around glibc's own: `operator new` and the libraries that allocate
// through malloc (Bullet, SQLite, Detour) are all counted. Include it in the
// benchmark program's one source file.
//
// To find where they come from: a benchmark calls ArmAllocTrace() before its
// measured loop, and BB_ALLOC_TRACE=N prints the call stacks of the next N
// allocations to stderr (addresses: resolve them with addr2line -Cfe <program>).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

inline std::atomic<long> gAllocs{0};
inline std::atomic<int> gAllocTraceLeft{0};
inline thread_local bool gInAllocTrace = false;

inline void ArmAllocTrace() {
  const char* n = std::getenv("BB_ALLOC_TRACE");
  gAllocTraceLeft = n ? std::atoi(n) : 0;
}
inline void DisarmAllocTrace() { gAllocTraceLeft = 0; }

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

inline void CountAlloc() {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (gAllocTraceLeft.load(std::memory_order_relaxed) <= 0 || gInAllocTrace) return;
  gInAllocTrace = true;  // backtrace itself may allocate the first time
  if (gAllocTraceLeft.fetch_sub(1) > 0) {
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kLine[] = "--- allocation\n";
    (void)!write(2, kLine, sizeof kLine - 1);
    backtrace_symbols_fd(frames, n, 2);
  }
  gInAllocTrace = false;
}

void* malloc(std::size_t n) noexcept {
  CountAlloc();
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) noexcept {
  CountAlloc();
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) noexcept {
  CountAlloc();
  return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) noexcept {
  CountAlloc();
  return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
  CountAlloc();
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
  CountAlloc();
  void* p = __libc_memalign(align, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) noexcept { __libc_free(p); }
}

// Allocations since `before` (a gAllocs reading), per iteration of `state`.
inline double AllocsPerIteration(const benchmark::State& state, long before) {
  return static_cast<double>(gAllocs.load() - before) / static_cast<double>(state.iterations());
}
