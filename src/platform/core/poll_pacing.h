#pragma once

// How long a key poll with nothing pending may sleep. Polling loops call
// KeyAvailable a thousand times a second. Such a poll sleeps a millisecond,
// waking for a key. A loop that looks at nothing but the hundredths, and saw
// the same hundredths and no key at its last poll, goes round unchanged
// until they change: its polls cannot be told from one sleep to the first
// whole millisecond at which they have, so it gets that one sleep (or, if it
// said when it next acts, a sleep to that change). The poll right after a
// change does not sleep: the loop acts on the new hundredths behind it (a
// fall step, say) at once, and its next poll, seeing the same hundredths,
// sleeps on. So such a loop wakes once per hundredth, never spinning: no
// time passes between those two polls.

#include <cstdint>

#include "platform/core/game_clock.h"

namespace molvex {

class PollPacing {
 public:
  static constexpr uint64_t kPollMicros = 1000;

  // What the game read of the clock since its last wait.
  void SawHundredths(int hundredths) { hundredthsSeen = hundredths; }
  void SawFinerClock() { finerClockSeen = true; }
  // The loop acts once the hundredths have moved on this many (ClockActsIn).
  void ActsIn(int hundredths);

  // A key poll with nothing pending starts at machineMicros: the game time it
  // may sleep to. Forgets what the game read.
  uint64_t PollDeadline(const GameClock& clock, uint64_t machineMicros);
  // The poll found a key: the loop is not going round unchanged.
  void KeyFound() { hundredthsBeforeLastPoll = -1; }
  // Any other wait: whatever the game read before it is old.
  void Forget();

 private:
  // -1 for none.
  int hundredthsSeen = -1;
  bool finerClockSeen = false;
  // 0 when the loop did not say.
  int hundredthsToAction = 0;
  // What the game had read before the last key poll, if that poll found
  // nothing and no other wait came since; else -1.
  int hundredthsBeforeLastPoll = -1;
};

}  // namespace molvex
