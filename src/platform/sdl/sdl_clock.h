#pragma once

// The system's clocks as the SDL backend reads them.

#include <cstdint>

namespace molvex {

// Microseconds of the system's monotonic clock.
uint64_t RawClockMicros();

// Milliseconds since local midnight (a day or more in a leap second).
uint32_t LocalTimeOfDayMs();

}  // namespace molvex
