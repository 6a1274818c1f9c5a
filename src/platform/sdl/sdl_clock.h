#pragma once

// Time as the game sees it: a monotonic clock that stands still while the
// player has pressed Pause, and the time of day it started at. The screen
// refreshes and the audio run on the raw clock, which never stops.

#include <cstdint>

namespace molvex {

// Microseconds of the system's monotonic clock.
uint64_t RawClockMicros();

class GameClock {
 public:
  GameClock();

  // Microseconds since start-up, not counting pauses.
  uint64_t Micros() const;
  uint32_t TimeOfDayMs() const;
  int Hundredths() const { return static_cast<int>(TimeOfDayMs() / 10 % 100); }

  void Freeze();
  void Thaw();

 private:
  uint64_t startRaw;
  uint32_t startTimeOfDayMs;
  uint64_t pausedMicros = 0;
  bool frozen = false;
  uint64_t frozenAtRaw = 0;
};

// Our own 60 Hz: refresh k falls at start + k/60 s. Vsync cannot be trusted
// for this (virtual X servers run near 63 Hz, some drivers not at all).
class RefreshSchedule {
 public:
  static constexpr uint64_t kPerSecond = 60;

  void Start(uint64_t rawMicros);
  uint64_t Next() const { return next; }
  bool Due(uint64_t rawMicros) const { return rawMicros >= next; }
  // Moves on to the first refresh after rawMicros; refreshes missed while the
  // program was busy are skipped, not caught up.
  void Pass(uint64_t rawMicros);

 private:
  uint64_t TimeOf(uint64_t index) const { return start + index * 1000000 / kPerSecond; }

  uint64_t start = 0;
  uint64_t index = 0;
  uint64_t next = 0;
};

}  // namespace molvex
