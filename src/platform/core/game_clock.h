#pragma once

// Time as the game sees it: the backend's monotonic clock, standing still
// while the player has pressed Pause, and the time of day it started at.
// Refreshes and sound stamps run on the backend's clock, which never stops.

#include <cstdint>

namespace molvex {

class GameClock {
 public:
  static constexpr uint32_t kDayMs = 24u * 3600u * 1000u;
  static constexpr int kHundredthsPerSecond = 100;
  static constexpr uint64_t kMicrosPerHundredth = 10000;

  // machineMicros: the backend's clock at start-up.
  GameClock(uint64_t machineMicros, uint32_t startTimeOfDayMs);

  // Microseconds since start-up, not counting pauses.
  uint64_t Micros(uint64_t machineMicros) const;
  // Microseconds since the midnight before start-up, not wrapping.
  uint64_t MicrosSinceMidnight(uint64_t machineMicros) const {
    return uint64_t{startTimeOfDayMs} * 1000 + Micros(machineMicros);
  }
  // Milliseconds since midnight; wraps at midnight.
  uint32_t TimeOfDayMs(uint64_t machineMicros) const;
  // Hundredths field of the time of day, 0..99.
  int Hundredths(uint64_t machineMicros) const;
  // When (in Micros) the hundredths field has changed `changes` times from
  // now (1: its next change).
  uint64_t NextHundredthMicros(uint64_t machineMicros, int changes = 1) const;

  void Freeze(uint64_t machineMicros);
  void Thaw(uint64_t machineMicros);
  bool Frozen() const { return frozen; }

 private:
  uint64_t startMicros;
  uint32_t startTimeOfDayMs;
  uint64_t pausedMicros = 0;
  bool frozen = false;
  uint64_t frozenAt = 0;
};

}  // namespace molvex
