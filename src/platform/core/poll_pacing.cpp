/*
 * Turns the clock reads made between two key polls into the game time until which the second may
 * sleep.
 */
#include "platform/core/poll_pacing.h"

#include <algorithm>

namespace molvex {

void PollPacing::ActsIn(int hundredths) {
  hundredthsToAction = std::clamp(hundredths, 0, GameClock::kHundredthsPerSecond);
}

uint64_t PollPacing::PollDeadline(const GameClock& clock, uint64_t machineMicros) {
  const int seen = finerClockSeen ? -1 : hundredthsSeen;
  const bool steady = seen >= 0 && seen == hundredthsBeforeLastPoll;
  const bool changed = seen >= 0 && hundredthsBeforeLastPoll >= 0 && !steady;
  const int toAction = hundredthsToAction;
  // Forget wipes the fields copied above, so it must come after those reads and before the store
  // below.
  Forget();
  hundredthsBeforeLastPoll = seen;
  const uint64_t start = clock.Micros(machineMicros);
  if (changed) return start;
  if (!steady) return start + kPollMicros;
  // The hundredths may have moved on since the loop read them.
  const int passed = (clock.Hundredths(machineMicros) - seen + GameClock::kHundredthsPerSecond) %
                     GameClock::kHundredthsPerSecond;
  const uint64_t change = clock.NextHundredthMicros(machineMicros, std::max(toAction - passed, 1));
  // Rounds up to whole polls: a change 9300 microseconds away gives 10, so the sleep ends at
  // 10000, past the change.
  const uint64_t polls = (change - start + kPollMicros - 1) / kPollMicros;
  return start + std::max<uint64_t>(polls, 1) * kPollMicros;
}

void PollPacing::Forget() {
  hundredthsSeen = -1;
  finerClockSeen = false;
  hundredthsToAction = 0;
  hundredthsBeforeLastPoll = -1;
}

}  // namespace molvex
