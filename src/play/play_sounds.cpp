/*
 * Steps the speaker through fixed tones, where each delay sets how long the tone before it lasts,
 * and ends silent.
 */
#include "play/play_sounds.h"

#include <cstdint>

#include "platform/platform.h"

namespace molvex {

void PlayLockSound(Platform& platform) {
  platform.StartTone(1800);
  platform.DelayMs(1);
  platform.StartTone(1000);
  platform.DelayMs(1);
  platform.StartTone(300);
  platform.DelayMs(2);
  platform.StartTone(600);
  platform.DelayMs(2);
  platform.StopTone();
}

void PlayLevelUpTune(Platform& platform) {
  for (int k = 1; k <= 20; ++k) {
    // The pairs climb from 704 and 110 Hz to 780 and 300 Hz at k = 20.
    platform.StartTone(static_cast<uint16_t>(700 + 4 * k));
    platform.DelayMs(18);
    platform.StartTone(static_cast<uint16_t>(100 + 10 * k));
    platform.DelayMs(18);
    platform.StopTone();
  }
}

}  // namespace molvex
