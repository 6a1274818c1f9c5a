#pragma once

// Time in the page: the browser's monotonic clock (performance.now), and the
// game's clock on it, which stands still while the game is paused.

#include <cstdint>

namespace molvex::web {

// Milliseconds of the page's monotonic clock, with fractions.
double PageClockMs();

class WebClock {
 public:
  WebClock();

  // Starts the clock afresh: at the program's first look at it, so that a
  // test that fixes the time of day gets exactly that time at start-up.
  void Restart();

  // Microseconds since start-up, not counting pauses.
  uint64_t Micros() const;
  uint32_t TimeOfDayMs() const;
  int Hundredths() const { return static_cast<int>(TimeOfDayMs() / 10 % 100); }
  // Game microseconds until the hundredths next change.
  uint64_t MicrosToNextHundredth() const;

  void Freeze();
  void Thaw();

 private:
  double startMs;
  uint32_t startTimeOfDayMs;
  double pausedMs = 0;
  bool frozen = false;
  double frozenAtMs = 0;
};

}  // namespace molvex::web
