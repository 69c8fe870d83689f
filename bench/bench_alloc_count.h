#pragma once
// Counts the program's heap allocations, so a benchmark can say how many a
// frame or an operation costs once warm. Replaces the C allocator's entry
// points (malloc, calloc, realloc and the aligned ones) with counting
// wrappers around glibc's own: `operator new` and the libraries that allocate
// through malloc (Bullet, SQLite, Detour) are all counted. Include it in the
// benchmark program's one source file.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

inline std::atomic<long> gAllocs{0};

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

inline void CountAlloc() { gAllocs.fetch_add(1, std::memory_order_relaxed); }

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
