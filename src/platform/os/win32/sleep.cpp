#include "platform/os/sleep.h"

#include <windows.h>

namespace molvex {

// Windows sleeps in whole milliseconds of its timer, which SDL sets to one
// millisecond while it runs: a sleep is cut to whole milliseconds below the
// time asked for, and ends up to one late.
void SleepMicros(uint64_t micros) {
  if (micros >= 1000) Sleep(static_cast<DWORD>(micros / 1000));
}

uint64_t SleepOvershootMicros() { return 1000; }

}  // namespace molvex
