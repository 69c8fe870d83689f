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
//
// Who made them: after ArmAllocOrigins() (called once the shared libraries are loaded) every
// allocation's call stack is walked, past the C and C++ runtimes, to the first frame in the
// program itself (AllocsOf(-1)) or in one of the shared libraries (a GL driver, SDL, X), by name.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

inline std::atomic<long> gAllocs{0};
inline std::atomic<int> gAllocTraceLeft{0};
inline thread_local bool gInAllocTrace = false;

// The code of each loaded object, for telling who called the allocator.
struct LoadedObject {
  std::uintptr_t lo = 0, hi = 0;
  char name[64] = {};
  bool runtime = false;  // libc, libstdc++, libgcc, the loader: passed through, never the maker
  std::atomic<long> allocs{0};
};
inline constexpr int kMaxObjects = 256;
inline std::array<LoadedObject, kMaxObjects> gObjects;
inline int gObjectCount = 0;
inline std::atomic<long> gProgramAllocs{0}, gUnknownAllocs{0};
inline std::atomic<bool> gOrigins{false};

inline void ArmAllocTrace() {
  const char* n = std::getenv("BB_ALLOC_TRACE");
  gAllocTraceLeft = n ? std::atoi(n) : 0;
}
inline void DisarmAllocTrace() { gAllocTraceLeft = 0; }

inline int AddLoadedObject(dl_phdr_info* info, size_t, void*) {
  if (gObjectCount >= kMaxObjects) return 1;
  LoadedObject& o = gObjects[static_cast<size_t>(gObjectCount)];
  o.lo = UINTPTR_MAX;
  o.hi = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
    o.lo = std::min<std::uintptr_t>(o.lo, info->dlpi_addr + ph.p_vaddr);
    o.hi = std::max<std::uintptr_t>(o.hi, info->dlpi_addr + ph.p_vaddr + ph.p_memsz);
  }
  if (o.hi == 0) return 0;
  const char* path = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "(program)";
  const char* base = std::strrchr(path, '/');
  std::strncpy(o.name, base ? base + 1 : path, sizeof o.name - 1);
  o.runtime =
      gObjectCount > 0 && (std::strncmp(o.name, "libc.so", 7) == 0 || std::strncmp(o.name, "libstdc++", 9) == 0 ||
                           std::strncmp(o.name, "libgcc_s", 8) == 0 || std::strncmp(o.name, "ld-linux", 8) == 0 ||
                           std::strncmp(o.name, "libm.so", 7) == 0);
  o.allocs = 0;
  ++gObjectCount;
  return 0;
}

// From now on every allocation is put down to the program or a library (see the top).
inline void ArmAllocOrigins() {
  void* warm[2];
  backtrace(warm, 2);  // loads the unwinder before any allocation needs it
  gOrigins = false;
  gObjectCount = 0;
  gProgramAllocs = 0;
  gUnknownAllocs = 0;
  dl_iterate_phdr(AddLoadedObject, nullptr);
  gOrigins = true;
}
inline void DisarmAllocOrigins() { gOrigins = false; }

// Allocations since ArmAllocOrigins: the program's own (-1) or library `i`'s.
inline long AllocsOf(int i) { return i < 0 ? gProgramAllocs.load() : gObjects[static_cast<size_t>(i)].allocs.load(); }
// The libraries that allocated, "name count, name count", or "none".
inline std::string LibraryAllocs() {
  std::string out;
  for (int i = 1; i < gObjectCount; ++i)
    if (long n = gObjects[static_cast<size_t>(i)].allocs.load(); n > 0)
      out += (out.empty() ? "" : ", ") + std::string(gObjects[static_cast<size_t>(i)].name) + " " + std::to_string(n);
  if (long n = gUnknownAllocs.load(); n > 0)
    out += (out.empty() ? "" : ", ") + std::string("unknown ") + std::to_string(n);
  return out.empty() ? "none" : out;
}
inline long LibraryAllocTotal() {
  long n = gUnknownAllocs.load();
  for (int i = 1; i < gObjectCount; ++i) n += gObjects[static_cast<size_t>(i)].allocs.load();
  return n;
}

__attribute__((noinline)) inline void CountOrigin() {
  void* frames[48];
  const int n = backtrace(frames, 48);
  // frames[0] is this function, frames[1] the allocator's entry point in this program.
  for (int f = 2; f < n; ++f) {
    const auto pc = reinterpret_cast<std::uintptr_t>(frames[f]);
    for (int i = 0; i < gObjectCount; ++i) {
      LoadedObject& o = gObjects[static_cast<size_t>(i)];
      if (pc < o.lo || pc >= o.hi) continue;
      if (o.runtime) break;
      (i == 0 ? gProgramAllocs : o.allocs).fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
  gUnknownAllocs.fetch_add(1, std::memory_order_relaxed);
}

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

// Inlined into each entry point, so an allocation's stack reads: CountOrigin, the entry point, its caller.
__attribute__((always_inline)) inline void CountAlloc() {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (gOrigins.load(std::memory_order_relaxed) && !gInAllocTrace) {
    gInAllocTrace = true;
    CountOrigin();
    gInAllocTrace = false;
  }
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
