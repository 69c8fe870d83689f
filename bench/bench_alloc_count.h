#pragma once
// Counts the program's heap allocations, so a benchmark can say how many a
// frame or an operation costs once warm. Replaces the global operator new:
// include it in the benchmark program's one source file.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> gAllocs{0};

void* operator new(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Allocations since `before` (a gAllocs reading), per iteration of `state`.
inline double AllocsPerIteration(const benchmark::State& state, long before) {
  return static_cast<double>(gAllocs.load() - before) / static_cast<double>(state.iterations());
}
