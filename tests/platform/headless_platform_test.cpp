/*
 * Checks the headless platform, where time is a simulated microsecond counter that moves through
 * waits, key polls and blocking reads. As the clock moves, scripted keys fall due, screen
 * refreshes happen and the stop time may be reached, which ends the run by throwing RunStopped
 * unless a handler moves the stop. Nothing depends on real time, so the tests queue keys or set a
 * stop, wait, and compare exact times.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"

namespace molvex {
namespace {

constexpr uint64_t kMs = 1000;

class HeadlessPlatformTest : public ::testing::Test {
 protected:
  // ASSERT_TRUE returns only from this helper: a refused script fails the test, but the test's
  // body still runs on.
  void Queue(const std::string& script) {
    std::string error;
    ASSERT_TRUE(platform.QueueScript(script, error)) << error;
  }
  std::vector<uint8_t> ReadAll(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(platform.ReadKeyCode());
    return bytes;
  }

  // Has to be declared before platform, which is built from it, since members are constructed in
  // the order of their declaration.
  GraphicsDevice gfx;
  HeadlessPlatform platform{gfx};
};

TEST_F(HeadlessPlatformTest, DelayMovesTheClockExactlyAndNothingElseDoes) {
  platform.DelayMs(0);
  EXPECT_EQ(platform.NowMicros(), 0u);
  platform.DelayMs(1);
  EXPECT_EQ(platform.NowMicros(), 1 * kMs);
  // 65535 is the largest 16-bit count. With the 1 ms before it the clock reaches 65536 ms, which
  // 16 bits could not hold.
  platform.DelayMs(65535);
  EXPECT_EQ(platform.NowMicros(), 65536 * kMs);
  platform.ClockHundredths();
  platform.TimeOfDayMs();
  platform.StartTone(440);
  EXPECT_EQ(platform.NowMicros(), 65536 * kMs);
  platform.WaitUntilMicros(70000 * kMs + 5);
  EXPECT_EQ(platform.NowMicros(), 70000 * kMs + 5);
  // Waiting for a time already past returns without turning the clock back.
  platform.WaitUntilMicros(1);
  EXPECT_EQ(platform.NowMicros(), 70000 * kMs + 5);
}

TEST_F(HeadlessPlatformTest, KeyPollAdvancesOneMillisecondOrWakesForTheKey) {
  Queue("+3 \"a\" +10 Up");
  // The first poll moves the clock from 0 to 1 ms, the second to 2, and the third reaches 3, where
  // 'a' is due. While a key is waiting, polls and reads take no time.
  EXPECT_FALSE(platform.KeyAvailable());
  EXPECT_EQ(platform.NowMicros(), 1 * kMs);
  EXPECT_FALSE(platform.KeyAvailable());
  EXPECT_TRUE(platform.KeyAvailable());
  EXPECT_EQ(platform.NowMicros(), 3 * kMs);
  EXPECT_TRUE(platform.KeyAvailable());
  EXPECT_EQ(platform.NowMicros(), 3 * kMs);
  EXPECT_EQ(platform.ReadKeyCode(), 'a');
  EXPECT_EQ(platform.NowMicros(), 3 * kMs);

  // The poll that spans the next key's time stops there.
  platform.WaitUntilMicros(12 * kMs + 500);
  // Up is due 10 ms after 'a', at 13 ms. A full millisecond from 12.5 would have ended at 13.5.
  EXPECT_TRUE(platform.KeyAvailable());
  EXPECT_EQ(platform.NowMicros(), 13 * kMs);
  EXPECT_EQ(platform.ReadKeyCode(), kKeyExtended);
  // An extended key counts as available until its scan code has been read as well as its leading
  // byte.
  EXPECT_TRUE(platform.KeyAvailable());
  EXPECT_EQ(platform.ReadKeyCode(), kScanUp);
  EXPECT_EQ(platform.NowMicros(), 13 * kMs);
}

TEST_F(HeadlessPlatformTest, ReadWaitsForTheNextKeyThenForTheStopTime) {
  Queue("+250 Enter \"x\" +1000 F1");
  platform.SetStopAtMicros(5000 * kMs);
  EXPECT_EQ(platform.ReadKeyCode(), kKeyEnter);
  EXPECT_EQ(platform.NowMicros(), 250 * kMs);
  EXPECT_EQ(platform.ReadKeyCode(), 'x');
  EXPECT_EQ(ReadAll(2), (std::vector<uint8_t>{0, 59}));
  EXPECT_EQ(platform.NowMicros(), 1250 * kMs);
  // With no key left the read waits out the remaining time, so the clock moves on to the stop time
  // before the throw.
  EXPECT_THROW(platform.ReadKeyCode(), RunStopped);
  EXPECT_EQ(platform.NowMicros(), 5000 * kMs);
  // Once stopped, every further wait stops at once.
  EXPECT_THROW(platform.DelayMs(1), RunStopped);
  EXPECT_THROW(platform.KeyAvailable(), RunStopped);
  EXPECT_EQ(platform.NowMicros(), 5000 * kMs);
}

TEST_F(HeadlessPlatformTest, ReadWithNoKeyLeftAndNoStopTimeStopsInsteadOfHanging) {
  EXPECT_THROW(platform.ReadKeyCode(), RunStopped);
}

TEST_F(HeadlessPlatformTest, AWaitEndingExactlyAtTheStopTimeStopsTheNextWait) {
  platform.SetStopAtMicros(100 * kMs);
  // This wait ends just on the stop time and returns normally. Only the next one, which would pass
  // it, throws, and it leaves the clock where it was.
  platform.DelayMs(100);
  EXPECT_EQ(platform.NowMicros(), 100 * kMs);
  EXPECT_THROW(platform.DelayMs(30), RunStopped);
  EXPECT_EQ(platform.NowMicros(), 100 * kMs);
}

TEST_F(HeadlessPlatformTest, StopHandlerCanRunOnAndTypeKeys) {
  uint64_t calls = 0;
  platform.SetStopAtMicros(10 * kMs);
  // The handler is called when a wait reaches the stop time, and the wait goes on only if the
  // handler has moved that time later. The stops here fall at 10 and 20 ms, hence 10 * calls.
  platform.SetStopHandler([&] {
    ++calls;
    EXPECT_EQ(platform.NowMicros(), 10 * kMs * calls);
    if (calls == 1) {
      std::string error;
      ASSERT_TRUE(platform.QueueScript("Esc", error));
      platform.SetStopAtMicros(platform.NowMicros() + 10 * kMs);
    }
  });
  // The key typed at the stop wakes the read at once.
  EXPECT_EQ(platform.ReadKeyCode(), kKeyEsc);
  EXPECT_EQ(platform.NowMicros(), 10 * kMs);
  // The second call leaves the stop time alone, which ends the run.
  EXPECT_THROW(platform.DelayMs(50), RunStopped);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(platform.NowMicros(), 20 * kMs);
}

TEST_F(HeadlessPlatformTest, EveryRefreshIsSeenAndKeepsThePresentedPicture) {
  std::vector<uint64_t> refreshes;
  platform.SetRefreshHandler([&](uint64_t micros) { refreshes.push_back(micros); });
  std::string error;
  ASSERT_TRUE(platform.InitGraph(error));
  gfx.SetGraphMode();
  gfx.SetActivePage(0);
  gfx.SetVisualPage(0);
  gfx.PutPixel(3, 4, 12);

  platform.DelayMs(50);
  // Refreshes come 60 times a second, rounded down to whole microseconds. The third falls exactly
  // on the end of the 50 ms wait and still counts. Only the first finds a changed picture, so
  // there is a single present.
  EXPECT_EQ(refreshes, (std::vector<uint64_t>{16666, 33333, 50000}));
  EXPECT_EQ(platform.PresentCount(), 1u);
  EXPECT_EQ(platform.PresentedPixels()[4 * kScreenWidth + 3], 12);
  EXPECT_EQ(platform.PresentedPalette()[12], gfx.PresentedColour(12));

  // The screenshot is what was presented, not what is drawn since.
  gfx.PutPixel(3, 4, 9);
  EXPECT_EQ(platform.PresentedPixels()[4 * kScreenWidth + 3], 12);
  // The palette call takes a hardware colour rather than a pixel index, hence the conversion. Its
  // levels go up to 63, which is presented as 255.
  gfx.SetRGBPalette(HardwareColourOfIndex(9), 63, 0, 0);
  // From 50000 to 67000 microseconds there is just one refresh, at 66666, and it presents both the
  // new pixel and the new colour.
  platform.DelayMs(17);
  EXPECT_EQ(platform.PresentCount(), 2u);
  EXPECT_EQ(platform.PresentedPixels()[4 * kScreenWidth + 3], 9);
  EXPECT_EQ(platform.PresentedPalette()[9], (Rgb{255, 0, 0}));
}

// Before the watched time only a refresh that presents is seen; from it on
// every refresh is, each at its place on the grid the skipped ones kept,
// never at the end of a wait that fell between two.
TEST_F(HeadlessPlatformTest, RefreshesBeforeTheWatchedTimeAreSeenOnlyWhenTheyPresent) {
  std::vector<uint64_t> refreshes;
  platform.SetRefreshHandler([&](uint64_t micros) { refreshes.push_back(micros); });
  platform.WatchRefreshesFrom(95 * kMs);
  Queue("+97 \"a\"");
  std::string error;
  ASSERT_TRUE(platform.InitGraph(error));
  gfx.SetGraphMode();
  gfx.PutPixel(3, 4, 12);

  platform.DelayMs(40);
  EXPECT_EQ(platform.ReadKeyCode(), 'a');
  EXPECT_EQ(platform.NowMicros(), 97 * kMs);
  gfx.PutPixel(3, 4, 9);
  platform.DelayMs(30);
  // The refreshes at 33333, 50000, 66666 and 83333 are left out, being before 95 ms with nothing
  // new to show. 16666 is early too but presents the first picture. 116666 presents nothing and is
  // seen because it is past the watched time.
  EXPECT_EQ(refreshes, (std::vector<uint64_t>{16666, 100000, 116666}));
  EXPECT_EQ(platform.PresentCount(), 2u);
  EXPECT_EQ(platform.PresentedPixels()[4 * kScreenWidth + 3], 9);

  // Watching nothing more: a day of a still screen passes unseen, but for
  // the refresh its end falls on.
  platform.WatchRefreshesFrom(UINT64_MAX);
  // A day is a whole number of sixtieths of a second, so its end lies exactly on the refresh grid.
  const uint64_t day = uint64_t{86400} * 1000 * kMs;
  platform.WaitUntilMicros(day);
  EXPECT_EQ(refreshes, (std::vector<uint64_t>{16666, 100000, 116666, day}));
}

TEST_F(HeadlessPlatformTest, InitGraphFailsWhenAsked) {
  platform.FailInitGraph("Graphics hardware not detected");
  std::string error;
  EXPECT_FALSE(platform.InitGraph(error));
  EXPECT_EQ(error, "Graphics hardware not detected");
  EXPECT_FALSE(platform.DisplayOpen());
}

TEST_F(HeadlessPlatformTest, ConsoleKeepsTextColoursAndErrorsApart) {
  platform.SetTextColour(1);
  platform.WriteConsoleText("---", true);
  platform.SetTextColour(5);
  platform.WriteConsoleText("Thank you ", false);
  platform.WriteConsoleText("for", false);
  platform.SetTextColour(4);
  platform.WriteConsoleText("X", true);
  platform.WriteErrorText("HIGH.MLV: line 8: not a number\n");
  EXPECT_EQ(platform.ConsoleText(), "---\nThank you forX\n");
  // Four writes give three runs, because the two in colour 5 follow each other and are joined.
  ASSERT_EQ(platform.ConsoleRuns().size(), 3u);
  EXPECT_EQ(platform.ConsoleRuns()[1].colour, 5);
  EXPECT_EQ(platform.ConsoleRuns()[1].text, "Thank you for");
  EXPECT_EQ(platform.ErrorText(), "HIGH.MLV: line 8: not a number\n");
}

}  // namespace
}  // namespace molvex
