#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_console.h"

namespace molvex {
namespace {

TEST(LetterboxRect, CentresTheLargestFourByThreePicture) {
  struct Case {
    int width, height;
    PictureRect picture;
  };
  const std::vector<Case> cases = {
      {1280, 960, {0, 0, 1280, 960}},      // the default window: no bars
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 900, {0, 150, 800, 600}},      // tall: bars above and below
      {641, 480, {0, 0, 640, 480}},        // odd pixel left over on the right
      {1, 1, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LetterboxRect(c.width, c.height), c.picture) << c.width << "x" << c.height;
  }
}

TEST(RefreshSchedule, FallsSixtyTimesASecondAndSkipsMissedRefreshes) {
  RefreshSchedule schedule;
  schedule.Start(1000);
  EXPECT_EQ(schedule.Next(), 1000u + 16666u);
  EXPECT_FALSE(schedule.Due(1000 + 16665));
  EXPECT_TRUE(schedule.Due(1000 + 16666));

  schedule.Pass(1000 + 16666);
  EXPECT_EQ(schedule.Next(), 1000u + 33333u);

  // Busy for a quarter of a second: the next refresh is the one after now.
  schedule.Pass(1000 + 250000);
  EXPECT_EQ(schedule.Next(), 1000u + 266666u);
  // A whole second of refreshes lands on the second exactly, without drift.
  schedule.Pass(1000 + 999999);
  EXPECT_EQ(schedule.Next(), 1000u + 1000000u);
  schedule.Pass(1000 + 1000000);
  EXPECT_GT(schedule.Next(), 1000u + 1000000u);
}

TEST(GameClock, StandsStillWhileFrozen) {
  GameClock clock;
  clock.Freeze();
  const uint64_t frozen = clock.Micros();
  const uint64_t rawStart = RawClockMicros();
  while (RawClockMicros() < rawStart + 2000) {
  }
  EXPECT_EQ(clock.Micros(), frozen);
  // After the thaw the clock has moved on by no more than real time since
  // then: the frozen stretch is not counted.
  const uint64_t thawRaw = RawClockMicros();
  clock.Thaw();
  const uint64_t after = clock.Micros();
  EXPECT_GE(after, frozen);
  EXPECT_LE(after - frozen, RawClockMicros() - thawRaw);
  EXPECT_LT(clock.Hundredths(), 100);
}

TEST(AnsiForegroundCode, MapsTheSixteenConsoleColours) {
  const int expected[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(AnsiForegroundCode(colour), expected[colour]) << colour;
  }
}

}  // namespace
}  // namespace molvex
