#pragma once

// Timestamps for the latency measurements, compiled only into the
// instrumented build: one line per event on standard error, in microseconds
// of the system's monotonic clock.

#include <cstdint>
#include <cstdio>

#ifndef MOLVEX_INSTRUMENTED
#define MOLVEX_INSTRUMENTED 0
#endif

namespace molvex {

constexpr bool kTraceEnabled = MOLVEX_INSTRUMENTED != 0;

inline void Trace(const char* what, uint64_t rawMicros, long detail = 0, long detail2 = 0) {
  if constexpr (kTraceEnabled) {
    std::fprintf(stderr, "trace %s %llu %ld %ld\n", what,
                 static_cast<unsigned long long>(rawMicros), detail, detail2);
  }
}

}  // namespace molvex
