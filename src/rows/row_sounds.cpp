/*
 * Plays 101 rounds of three 1 ms tones: one climbs from 1 to 101 Hz, one falls back, one stays at
 * 30.
 */
#include "rows/row_sounds.h"

#include <cstdint>

#include "platform/platform.h"

namespace molvex {

void PlaySweep(Platform& platform) {
  for (int f = 51; f <= 151; ++f) {
    platform.StartTone(static_cast<uint16_t>(f - 50));
    platform.DelayMs(1);
    platform.StartTone(static_cast<uint16_t>(152 - f));
    platform.DelayMs(1);
    platform.StartTone(30);
    platform.DelayMs(1);
  }
}

}  // namespace molvex
