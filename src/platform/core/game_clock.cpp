/*
 * Derives game time from machine readings passed in by the caller, subtracting the start and all
 * finished pauses. Freeze and Thaw bracket a pause, and the other readings build on Micros.
 */
#include "platform/core/game_clock.h"

namespace molvex {

GameClock::GameClock(uint64_t machineMicros, uint32_t startTimeOfDayMs)
    : startMicros(machineMicros), startTimeOfDayMs(startTimeOfDayMs % kDayMs) {}

uint64_t GameClock::Micros(uint64_t machineMicros) const {
  const uint64_t now = frozen ? frozenAt : machineMicros;
  return now - startMicros - pausedMicros;
}

uint32_t GameClock::TimeOfDayMs(uint64_t machineMicros) const {
  return static_cast<uint32_t>((startTimeOfDayMs + Micros(machineMicros) / 1000) % kDayMs);
}

int GameClock::Hundredths(uint64_t machineMicros) const {
  return static_cast<int>(TimeOfDayMs(machineMicros) % 1000 / (1000 / kHundredthsPerSecond));
}

uint64_t GameClock::NextHundredthMicros(uint64_t machineMicros, int changes) const {
  // Midnight falls on a whole hundredth, so the day's wrap needs no care.
  const uint64_t sinceMidnight = uint64_t{startTimeOfDayMs} * 1000 + Micros(machineMicros);
  // Started 5 ms after midnight with 12000 microseconds elapsed, sinceMidnight is 17000; one
  // change gives 20000 - 5000 = 15000.
  const uint64_t hundredth = sinceMidnight / kMicrosPerHundredth + static_cast<uint64_t>(changes);
  return hundredth * kMicrosPerHundredth - uint64_t{startTimeOfDayMs} * 1000;
}

void GameClock::Freeze(uint64_t machineMicros) {
  // A repeated freeze keeps the first moment, so the whole pause is counted.
  if (frozen) return;
  frozen = true;
  frozenAt = machineMicros;
}

void GameClock::Thaw(uint64_t machineMicros) {
  if (!frozen) return;
  frozen = false;
  // Adding the gap lets Micros resume exactly where it stood.
  pausedMicros += machineMicros - frozenAt;
}

}  // namespace molvex
