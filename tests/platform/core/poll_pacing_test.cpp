#include "platform/core/poll_pacing.h"

#include <gtest/gtest.h>

#include "platform/core/game_clock.h"

namespace molvex {
namespace {

// The clock starts 3 ms into a hundredth: the hundredths change at 7 ms,
// 17 ms, 27 ms... of its time.
constexpr uint32_t kStartTimeOfDayMs = 3;

TEST(PollPacing, SleepsThroughTheHundredthsOnlyWhenTheLoopGoesRoundUnchanged) {
  enum Between { kNothing, kKeyFound, kOtherWait };
  const struct {
    const char* name;
    int before;  // hundredths read before an earlier poll that found nothing; -1: no such poll
    Between between;
    int seen;  // hundredths read since; -1: none
    bool finer;
    int actsIn;
    uint64_t now;
    uint64_t deadline;
  } cases[] = {
      {"a first poll naps a millisecond", -1, kNothing, 0, false, 0, 1500, 2500},
      {"nothing read: a millisecond", 0, kNothing, -1, false, 0, 1500, 2500},
      {"the same hundredths: to the first whole millisecond after they change", 0, kNothing, 0,
       false, 0, 1500, 7500},
      {"new hundredths: no sleep, the loop acts on them", 0, kNothing, 1, false, 0, 7200, 7200},
      {"anything finer read: a millisecond", 0, kNothing, 0, true, 0, 1500, 2500},
      {"a key in between: a millisecond", 0, kKeyFound, 0, false, 0, 1500, 2500},
      {"another wait in between: a millisecond", 0, kOtherWait, 0, false, 0, 1500, 2500},
      {"acts in three: to the third change", 0, kNothing, 0, false, 3, 1500, 27500},
      {"acts in three, one passed since the read: two more", 0, kNothing, 0, false, 3, 8000, 27000},
      {"acts in one, passed since the read: the next change", 0, kNothing, 0, false, 1, 8000,
       17000},
      {"acts in more than a second: a second's hundredths", 0, kNothing, 0, false, 500, 1500,
       997500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GameClock clock(0, kStartTimeOfDayMs);
    PollPacing pacing;
    if (c.before >= 0) {
      pacing.SawHundredths(c.before);
      EXPECT_EQ(pacing.PollDeadline(clock, 1000), 2000u);
    }
    if (c.between == kKeyFound) pacing.KeyFound();
    if (c.between == kOtherWait) pacing.Forget();
    if (c.seen >= 0) pacing.SawHundredths(c.seen);
    if (c.finer) pacing.SawFinerClock();
    if (c.actsIn != 0) pacing.ActsIn(c.actsIn);
    EXPECT_EQ(pacing.PollDeadline(clock, c.now), c.deadline);
  }
}

// The second poll of a loop that went round unchanged sleeps; the one after
// that sleep, with the hundredths read anew, does not: what a poll learnt is
// forgotten once it has been used.
TEST(PollPacing, EachPollForgetsWhatTheGameReadBeforeIt) {
  const GameClock clock(0, kStartTimeOfDayMs);
  PollPacing pacing;
  pacing.SawHundredths(0);
  EXPECT_EQ(pacing.PollDeadline(clock, 1000), 2000u);
  pacing.SawHundredths(0);
  EXPECT_EQ(pacing.PollDeadline(clock, 1000), 7000u);
  pacing.SawHundredths(1);
  EXPECT_EQ(pacing.PollDeadline(clock, 7000), 7000u);
  pacing.SawHundredths(1);
  EXPECT_EQ(pacing.PollDeadline(clock, 7000), 17000u);
  // Nothing read this time round: a plain nap, and the next poll starts afresh.
  EXPECT_EQ(pacing.PollDeadline(clock, 17000), 18000u);
  pacing.SawHundredths(2);
  EXPECT_EQ(pacing.PollDeadline(clock, 18000), 19000u);
}

}  // namespace
}  // namespace molvex
