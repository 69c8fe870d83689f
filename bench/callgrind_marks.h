#pragma once
// Callgrind's client requests around a benchmark's measured part, so valgrind counts it alone;
// without valgrind's headers they compile to nothing (and do nothing outside valgrind anyway).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(label)
#define CALLGRIND_START_INSTRUMENTATION
#endif
