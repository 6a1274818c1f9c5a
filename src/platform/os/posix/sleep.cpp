/*
 * Splits the time into seconds and nanoseconds for nanosleep: 1500000 micros become 1 s and
 * 500000000 ns.
 */
#include "platform/os/sleep.h"

#include <time.h>

namespace molvex {

void SleepMicros(uint64_t micros) {
  const uint64_t nanos = micros * 1000;
  const timespec request{static_cast<time_t>(nanos / 1000000000),
                         static_cast<long>(nanos % 1000000000)};
  nanosleep(&request, nullptr);
}

uint64_t SleepOvershootMicros() { return 200; }

}  // namespace molvex
