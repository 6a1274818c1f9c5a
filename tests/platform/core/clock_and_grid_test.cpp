/*
 * Checks the 60 Hz refresh grid and the time-of-day clock with times passed in as plain
 * microseconds, so nothing waits on a real clock. Both start at a machine time other than zero,
 * which shows that they count from their start.
 */
#include <gtest/gtest.h>

#include "platform/core/game_clock.h"
#include "platform/core/refresh_grid.h"

namespace molvex {
namespace {

// Refresh n is expected at start + n * 1000000 / 60, rounded down: 16666, 33333, and 266666 for n
// = 16. Adding 16666 sixty times would give only 999960, not the full second.
TEST(RefreshGrid, FallsSixtyTimesASecondAndSkipsMissedRefreshes) {
  RefreshGrid grid(1000);
  EXPECT_EQ(grid.Next(), 1000u + 16666u);
  EXPECT_FALSE(grid.Due(1000 + 16665));
  EXPECT_TRUE(grid.Due(1000 + 16666));

  grid.Pass(1000 + 16666);
  EXPECT_EQ(grid.Next(), 1000u + 33333u);

  // Busy for a quarter of a second: the next refresh is the one after now.
  grid.Pass(1000 + 250000);
  EXPECT_EQ(grid.Next(), 1000u + 266666u);
  // A whole second of refreshes lands on the second exactly, without drift.
  grid.Pass(1000 + 999999);
  EXPECT_EQ(grid.Next(), 1000u + 1000000u);
  grid.Pass(1000 + 1000000);
  EXPECT_GT(grid.Next(), 1000u + 1000000u);
}

// Sleeping through refreshes leaves the grid where passing each would.
TEST(RefreshGrid, FindsAndPassesUpToARefreshFarAhead) {
  RefreshGrid grid(1000);
  const uint64_t week = uint64_t{7} * 86400 * 1000000;
  EXPECT_EQ(grid.FirstAtOrAfter(0), 1000u + 16666u);
  EXPECT_EQ(grid.FirstAtOrAfter(1000 + 16667), 1000u + 33333u);
  // A week is a whole number of refreshes, so one falls exactly on it; a microsecond later the
  // next is 16666 further on.
  EXPECT_EQ(grid.FirstAtOrAfter(1000 + week), 1000 + week);
  EXPECT_EQ(grid.FirstAtOrAfter(1000 + week + 1), 1000 + week + 16666);

  RefreshGrid stepped(1000);
  for (int i = 0; i < 100; ++i) stepped.Pass(stepped.Next());
  // The bound is exclusive: a refresh at exactly that time stays next, and one microsecond more
  // passes it. An earlier time, such as 0 below, does not move the grid back.
  grid.PassBefore(stepped.Next());
  EXPECT_EQ(grid.Next(), stepped.Next());
  grid.PassBefore(stepped.Next() + 1);
  EXPECT_GT(grid.Next(), stepped.Next());
  grid.PassBefore(0);
  EXPECT_GT(grid.Next(), stepped.Next());
}

TEST(GameClock, CountsFromTheTimeOfDayAtStartAndWrapsAtMidnight) {
  const uint64_t start = 7000000;                    // the machine's clock at start-up
  GameClock clock(start, GameClock::kDayMs - 1500);  // 23:59:58.50
  EXPECT_EQ(clock.Micros(start), 0u);
  EXPECT_EQ(clock.TimeOfDayMs(start), GameClock::kDayMs - 1500);
  EXPECT_EQ(clock.Hundredths(start), 50);
  EXPECT_EQ(clock.Hundredths(start + 9999), 50);
  EXPECT_EQ(clock.Hundredths(start + 10000), 51);
  // Half a second after 23:59:58.50 the hundredths roll over to 0; after 1.5 seconds the day does.
  EXPECT_EQ(clock.Hundredths(start + 500000), 0);
  EXPECT_EQ(clock.TimeOfDayMs(start + 1500000), 0u);
  EXPECT_EQ(clock.TimeOfDayMs(start + 1500000 + 3600000000u), 3600000u);
}

TEST(GameClock, StandsStillWhileFrozenAndLeavesThePauseOut) {
  GameClock clock(1000, 0);
  clock.Freeze(11000);
  EXPECT_TRUE(clock.Frozen());
  EXPECT_EQ(clock.Micros(11000), 10000u);
  EXPECT_EQ(clock.Micros(900000), 10000u);
  clock.Thaw(511000);
  EXPECT_EQ(clock.Micros(511000), 10000u);
  // 521000 less the start at 1000 and the 500000 spent frozen leaves 20000.
  EXPECT_EQ(clock.Micros(521000), 20000u);
  EXPECT_EQ(clock.TimeOfDayMs(521000), 20u);
}

}  // namespace
}  // namespace molvex
